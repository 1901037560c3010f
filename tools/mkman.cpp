// Build-time helper: a program's manual page from its --help.
//   mkman PROGRAM NAME SUMMARY DATE OUT.1 [SEE-ALSO...] [--commands]
//
// PROGRAM is run with --version (the page's version) and --help. The help
// is read as the two programs write it: a "Usage:" line, paragraphs,
// headings (a short line ending in ':'), and indented items of a term, two
// or more spaces and its description. "Options:" becomes the OPTIONS
// section, "Subcommands:" the COMMANDS section. With --commands each
// command's own --help follows in a section of its own; the paragraphs all
// commands share ("Values: ...", "Exit status: ...") are written once, in a
// section named by their first words.

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// What the command writes to standard output; nothing when it fails.
std::optional<std::string> Output(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
    return text;
}

// Text as roff reads it literally: backslashes and hyphens escaped, a line
// never taken for a request.
std::string Roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

// A macro's quoted argument.
std::string Quoted(const std::string& text) { return "\"" + Replaced(Roff(text), "\"", "\\(dq") + "\""; }

// An item's term: its options bold, their arguments in italics.
std::string Term(const std::string& term, bool command) {
    if (command) return "\\fB" + Roff(term) + "\\fR";
    std::string out;
    size_t start = 0;
    while (start < term.size()) {
        size_t end = term.find(' ', start);
        if (end == std::string::npos) end = term.size();
        const std::string word = term.substr(start, end - start);
        if (!out.empty()) out += ' ';
        out += (word[0] == '-' ? "\\fB" : "\\fI") + Roff(word) + "\\fR";
        start = end + 1;
    }
    return out;
}

struct Item {
    std::string term;
    std::string description;
};

// A block of a help text: a heading, a paragraph or a list of items.
struct Block {
    enum class Kind { Heading, Paragraph, Items } kind;
    std::string text;
    std::vector<Item> items;
};

struct Help {
    std::string usage;  // what follows the program's name on the Usage line
    std::vector<Block> blocks;
};

bool IsHeading(const std::string& line) {
    return !line.empty() && line[0] != ' ' && line.back() == ':' && line.size() <= 60;
}

// The column an option's description starts in when its term fits
// before it (CLI11's layout); a longer term has its description on the
// next line, indented as deep.
constexpr size_t kDescriptionColumn = 30;

// An indented line: a term, two or more spaces and its description.
Item ItemOf(const std::string& line) {
    const size_t start = line.find_first_not_of(' ');
    const size_t gap = line.find("  ", start);
    if (gap != std::string::npos) {
        const size_t description = line.find_first_not_of(' ', gap);
        return {line.substr(start, gap - start), line.substr(description)};
    }
    if (line[start] == '-') {
        // A term that fills its column leaves one space before the description.
        if (line.size() > kDescriptionColumn && line[kDescriptionColumn - 1] == ' ')
            return {line.substr(start, kDescriptionColumn - 1 - start), line.substr(kDescriptionColumn)};
        return {line.substr(start), ""};
    }
    // "  Name: what it is", as the lists of a file's columns are written.
    const size_t colon = line.find(": ", start);
    if (colon != std::string::npos && line.find(' ', start) > colon)
        return {line.substr(start, colon - start), line.substr(colon + 2)};
    return {"", line.substr(start)};
}

// The help of `program` (run as `invocation`), the program's path in it
// replaced by its name.
Help Parse(const std::string& text, const std::string& program, const std::string& name) {
    Help help;
    std::string paragraph;  // the one being read, its lines joined
    auto endParagraph = [&] {
        if (!paragraph.empty()) help.blocks.push_back({Block::Kind::Paragraph, paragraph, {}});
        paragraph.clear();
    };
    for (const std::string& line : Lines(Replaced(text, program, name))) {
        if (line.rfind("Usage: ", 0) == 0) {
            endParagraph();
            const std::string rest = line.substr(7);
            help.usage = rest.rfind(name, 0) == 0 ? rest.substr(name.size()) : rest;
            const size_t start = help.usage.find_first_not_of(' ');
            help.usage = start == std::string::npos ? "" : help.usage.substr(start);
        } else if (line.empty()) {
            endParagraph();
        } else if (line[0] == ' ') {
            endParagraph();
            if (help.blocks.empty() || help.blocks.back().kind != Block::Kind::Items)
                help.blocks.push_back({Block::Kind::Items, "", {}});
            std::vector<Item>& items = help.blocks.back().items;
            // Indented as deep as a description: the last item's, continued.
            if (line.find_first_not_of(' ') >= 8 && !items.empty()) {
                std::string& description = items.back().description;
                description += (description.empty() ? "" : " ") + line.substr(line.find_first_not_of(' '));
                continue;
            }
            items.push_back(ItemOf(line));
        } else if (IsHeading(line) && paragraph.empty()) {
            help.blocks.push_back({Block::Kind::Heading, line.substr(0, line.size() - 1), {}});
        } else {
            paragraph += (paragraph.empty() ? "" : " ") + line;
        }
    }
    endParagraph();
    return help;
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// A shared paragraph's section: its first words before a colon
// ("Exit status: ..." is EXIT STATUS), else NOTES.
std::pair<std::string, std::string> SectionOf(const std::string& paragraph) {
    const size_t colon = paragraph.find(": ");
    if (colon != std::string::npos && colon <= 20 && paragraph.find_first_of("-(", 0) > colon)
        return {Upper(paragraph.substr(0, colon)), paragraph.substr(colon + 2)};
    return {"NOTES", paragraph};
}

class Page {
public:
    void section(const std::string& title) { out_ += ".SH " + Quoted(title) + "\n"; }
    void subsection(const std::string& title) { out_ += ".SS " + Quoted(title) + "\n"; }
    void paragraph(const std::string& text) { out_ += ".PP\n" + Roff(text) + "\n"; }
    void label(const std::string& text) { out_ += ".PP\n\\fI" + Roff(text) + "\\fR\n"; }
    void items(const std::vector<Item>& items, bool commands) {
        for (const Item& item : items) {
            if (item.term.empty()) {
                out_ += ".IP\n" + Roff(item.description) + "\n";
                continue;
            }
            out_ += ".TP\n" + Term(item.term, commands) + "\n" + Roff(item.description) + "\n";
        }
    }
    // The program's name bold, its arguments as the help writes them.
    void synopsis(const std::string& name, const std::string& usage) {
        out_ += ".B " + Quoted(name) + "\n" + Roff(usage) + "\n";
    }
    void raw(const std::string& text) { out_ += text; }
    const std::string& text() const { return out_; }

private:
    std::string out_;
};

// The blocks of a help, after its synopsis: headings opening sections
// (top) or labels (within a command's section).
void WriteBlocks(Page& page, const std::vector<Block>& blocks, bool top, const std::set<std::string>& leaveOut,
                 std::vector<std::string>* commands) {
    bool inSection = !top;
    bool inCommands = false;
    for (const Block& block : blocks) {
        switch (block.kind) {
        case Block::Kind::Heading:
            inCommands = block.text == "Subcommands" || block.text == "Commands";
            if (!top) {
                page.label(block.text);
            } else if (block.text == "Options" || inCommands) {
                page.section(inCommands ? "COMMANDS" : "OPTIONS");
                inSection = true;
            } else {
                page.subsection(block.text);
            }
            break;
        case Block::Kind::Paragraph:
            if (!leaveOut.count(block.text)) page.paragraph(block.text);
            break;
        case Block::Kind::Items:
            if (top && !inSection) {
                page.section("OPTIONS");
                inSection = true;
            }
            page.items(block.items, inCommands);
            if (inCommands && commands)
                for (const Item& item : block.items) commands->push_back(item.term);
            break;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool withCommands = false;
    if (!args.empty() && args.back() == "--commands") {
        withCommands = true;
        args.pop_back();
    }
    if (args.size() < 5) {
        std::cerr << "usage: mkman PROGRAM NAME SUMMARY DATE OUT.1 [SEE-ALSO...] [--commands]\n";
        return 2;
    }
    const std::string program = args[0], name = args[1], summary = args[2], date = args[3], out = args[4];
    const std::vector<std::string> seeAlso(args.begin() + 5, args.end());

    const auto version = Output(ShellQuoted(program) + " --version");
    const auto helpText = Output(ShellQuoted(program) + " --help");
    if (!version || !helpText) {
        std::cerr << "mkman: " << program << " --version or --help failed\n";
        return 1;
    }
    const Help help = Parse(*helpText, program, name);
    if (help.usage.empty()) {
        std::cerr << "mkman: no Usage line in " << program << " --help\n";
        return 1;
    }

    Page page;
    std::string versionLine = Lines(*version).front();
    page.raw(".TH " + Quoted(Upper(name)) + " 1 " + Quoted(date) + " " + Quoted(versionLine) + " " +
             Quoted("User Commands") + "\n");
    page.section("NAME");
    page.raw(Roff(name) + " \\- " + Roff(summary) + "\n");
    page.section("SYNOPSIS");
    page.synopsis(name, help.usage);

    // The paragraphs before the first heading or item describe the program.
    size_t first = 0;
    page.section("DESCRIPTION");
    for (; first < help.blocks.size() && help.blocks[first].kind == Block::Kind::Paragraph; ++first)
        page.paragraph(help.blocks[first].text);
    std::vector<std::string> commands;
    WriteBlocks(page, {help.blocks.begin() + static_cast<long>(first), help.blocks.end()}, true, {}, &commands);

    if (withCommands) {
        if (commands.empty()) {
            std::cerr << "mkman: no commands in " << program << " --help\n";
            return 1;
        }
        std::vector<std::pair<std::string, Help>> helps;
        std::map<std::string, int> seen;
        for (const std::string& command : commands) {
            const auto text = Output(ShellQuoted(program) + " " + ShellQuoted(command) + " --help");
            if (!text) {
                std::cerr << "mkman: " << program << " " << command << " --help failed\n";
                return 1;
            }
            helps.emplace_back(command, Parse(*text, program, name));
            std::set<std::string> own;
            for (const Block& block : helps.back().second.blocks)
                if (block.kind == Block::Kind::Paragraph) own.insert(block.text);
            for (const std::string& paragraph : own) ++seen[paragraph];
        }
        std::set<std::string> shared;
        std::vector<std::string> sharedInOrder;
        for (const auto& [command, commandHelp] : helps)
            for (const Block& block : commandHelp.blocks)
                if (block.kind == Block::Kind::Paragraph && seen[block.text] > 1 && shared.insert(block.text).second)
                    sharedInOrder.push_back(block.text);

        // Each command in a subsection of COMMANDS, after the list.
        for (const auto& [command, commandHelp] : helps) {
            page.subsection(name + " " + command);
            // The command's first line says what it does.
            size_t start = 0;
            if (!commandHelp.blocks.empty() && commandHelp.blocks[0].kind == Block::Kind::Paragraph) {
                page.paragraph(commandHelp.blocks[0].text);
                start = 1;
            }
            page.raw(".PP\n");
            page.synopsis(name, commandHelp.usage);
            WriteBlocks(page, {commandHelp.blocks.begin() + static_cast<long>(start), commandHelp.blocks.end()}, false,
                        shared, nullptr);
        }
        std::string open;
        for (const std::string& paragraph : sharedInOrder) {
            const auto [title, text] = SectionOf(paragraph);
            if (title != open) page.section(title);
            open = title;
            page.paragraph(text);
        }
    }

    if (!seeAlso.empty()) {
        page.section("SEE ALSO");
        // "name(1)" as a reference to another page, anything else as text.
        std::string list;
        for (const std::string& entry : seeAlso) {
            const size_t open = entry.find('(');
            const bool reference = open != std::string::npos && open > 0 && entry.back() == ')' &&
                                   entry.find(' ') == std::string::npos;
            list += list.empty() ? ".PP\n" : ",\n";
            list += reference ? "\\fB" + Roff(entry.substr(0, open)) + "\\fR" + Roff(entry.substr(open)) : Roff(entry);
        }
        page.raw(list + "\n");
    }

    std::ofstream file(out, std::ios::binary);
    file << page.text();
    file.close();
    if (!file) {
        std::cerr << "mkman: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}
