// The yardstick of the process benches: a bare C++ program that prints one line.
#include <iostream>

int main() { std::cout << "one line" << std::endl; }
