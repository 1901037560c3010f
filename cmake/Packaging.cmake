# The Debian package (scripts/package): cpack -G DEB in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME grossup2013)
set(CPACK_PACKAGE_VENDOR "Grossup 2013")
set(CPACK_PACKAGE_CONTACT "Grossup 2013 maintainers <maintainers@grossup2013.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "payroll and finance calculators for the South African 2012/13 tax year")
set(CPACK_PACKAGE_DESCRIPTION
    "Grossup 2013 works out South African payroll and personal-finance questions
for the 2012/13 tax year, each in its own calculator window inside one main
window: employees' tax (PAYE) for a year, month, week or day with the medical
scheme fees tax credit, UIF and the skills development levy; salary packages
net-to-gross and gross-to-net; the travel allowance deduction and company car
fringe benefits; loans, schedules, loan comparison, inflation projections and
daily-balance interest. Every calculator prints a report to a preview, PDF or
the printer.

The command-line tool gu2013 runs the same calculations from a terminal and
prints JSON.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the two programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Wayland desktops; MS-Calculator starts whichever calculator is there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnome-calculator | kcalc | galculator | mate-calc | qalculate-gtk | x11-apps")

include(CPack)
