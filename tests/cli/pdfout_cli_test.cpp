// The PDF files gu2013 writes (run --reports, render --out): never over a
// store or the files SQLite keeps beside one, and with the mode any new
// file of the user's gets, or the mode of the file they replace.

#include "clirun.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using gu::test::CliRun;
using gu::test::ShellQuoted;

class PdfOutCli : public gu::test::ProgramFolderTest {
protected:
    // gu2013 run of one employee with its reports to `pdf`, under `umask`.
    CliRun Reports(const std::string& pdf, const std::string& umask = "022") const {
        const std::string staff = File("staff.csv", "number,name,birth-date,salary\nE1,Anna,01/01/1980,20000\n");
        return Shell("umask " + umask + "; " + ShellQuoted(tool()) + " run --month 03/2012 --staff " +
                     ShellQuoted(staff) + " --reports " + ShellQuoted(pdf));
    }
    CliRun Render(const std::string& pdf) const {
        return Gu({"render", "--template", "Monthly.rpt", "--out", pdf});
    }
    static unsigned Mode(const std::string& file) {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? st.st_mode & 0777 : 01000;
    }
};

// After a crashed write a store's journal holds what is needed to undo
// it: a PDF in its place would lose it.
TEST_F(PdfOutCli, NeverWritesOverAStoreOrItsJournal) {
    File("other.db", "SQLite format 3");
    const std::vector<std::string> refused = {
        path("Crysprin.mdb-journal"), path("Crysprin.mdb-wal"), path("Settings.mdb-shm"),
        path("Payroll.mdb"),          path("Payroll.mdb-journal"), path("./Crysprin.mdb-journal"),
        path("other.db-journal"),     path("other.db-wal"),
    };
    for (const std::string& out : refused) {
        SCOPED_TRACE(out);
        gu::test::ExpectRefused(Reports(out), out, {"--reports: " + out, "never written over a store"});
        gu::test::ExpectRefused(Render(out), out, {"--out: " + out, "never written over a store"});
        EXPECT_FALSE(fs::exists(out) && fs::path(out).filename() != "Payroll.mdb");
    }
    // A name that only looks like one, beside no such file, is written.
    const CliRun written = Reports(path("march-journal"));
    EXPECT_EQ(written.exitCode, 0) << written.err;
    EXPECT_TRUE(fs::exists(path("march-journal")));
}

// A new PDF follows the umask as every new file does; one replaced keeps
// the mode it had.
TEST_F(PdfOutCli, ANewFileFollowsTheUmaskAReplacedOneKeepsItsMode) {
    const struct {
        const char* umask;
        int before;  // the mode of the file already there; -1 none
        unsigned after;
    } cases[] = {
        {"077", -1, 0600},
        {"022", -1, 0644},
        {"027", -1, 0640},
        {"022", 0600, 0600},
        {"077", 0644, 0644},
        {"022", 0640, 0640},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string pdf = path("run" + std::to_string(++n) + ".pdf");
        SCOPED_TRACE(pdf);
        if (c.before >= 0) {
            std::ofstream(pdf) << "old";
            fs::permissions(pdf, static_cast<fs::perms>(c.before));
        }
        const CliRun run = Reports(pdf, c.umask);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_GT(fs::file_size(pdf), 3u);
        EXPECT_EQ(Mode(pdf), c.after) << std::oct << Mode(pdf);
    }
}

}  // namespace
