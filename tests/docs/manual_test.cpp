// The built manual, GU2013Help.pdf, as a reader and the help window see it:
// its title, a bookmark for every calculator, a contents page whose page
// numbers are where the sections are, the pictures the build made of every
// calculator window and report, amounts that never break across a line,
// and the README's screenshot, made by the same build.

#include "manualhtml.h"
#include "ui/shell/windowregistry.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QModelIndex>
#include <QPdfBookmarkModel>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <cstdlib>
#include <map>

namespace {

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

// The pictures manual.md shows, as written there ("pictures/frmLoans.png").
QStringList PicturesOfTheManual() {
    static const QRegularExpression picture("!\\[[^\\]]*\\]\\(([^)]+)\\)");
    QStringList found;
    for (auto it = picture.globalMatch(ReadText(GU_MANUAL_MD)); it.hasNext();) found << it.next().captured(1);
    return found;
}

struct Bookmark {
    QString path;  // "The tax calculators/Monthly"
    int page;      // from 0
    int level;     // 0 for a section
};

class ManualPdf : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(document_.load(GU_MANUAL_PDF), QPdfDocument::Error::None) << GU_MANUAL_PDF;
        QPdfBookmarkModel model;
        model.setDocument(&document_);
        collect(model, QModelIndex(), QString());
    }

    void collect(const QPdfBookmarkModel& model, const QModelIndex& parent, const QString& path) {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            const QString title = index.data(int(QPdfBookmarkModel::Role::Title)).toString();
            const QString here = path.isEmpty() ? title : path + '/' + title;
            bookmarks_.push_back({here, index.data(int(QPdfBookmarkModel::Role::Page)).toInt(),
                                  index.data(int(QPdfBookmarkModel::Role::Level)).toInt()});
            collect(model, index, here);
        }
    }

    const Bookmark* bookmark(const QString& path) const {
        for (const Bookmark& b : bookmarks_)
            if (b.path == path) return &b;
        return nullptr;
    }

    QPdfDocument document_;
    std::vector<Bookmark> bookmarks_;
};

TEST_F(ManualPdf, IsTitledForTheHelpWindow) {
    EXPECT_EQ(document_.metaData(QPdfDocument::MetaDataField::Title).toString(), QString("Grossup 2013 Help"));
}

// Where each calculator is described: its section's bookmark. A calculator
// added to the menus needs its place in the manual before this passes.
TEST_F(ManualPdf, OutlineListsEveryCalculator) {
    const std::map<QString, QString> sections = {
        {"frmGrossupMon", "The salary package calculators/Grossup Monthly"},
        {"frmGrossupAnn", "The salary package calculators/Grossup Annual"},
        {"frmNTaxMon", "The salary package calculators/Netplan Monthly"},
        {"frmNTaxAnn", "The salary package calculators/Netplan Annual"},
        {"frmAnnual", "The tax calculators/Annual"},
        {"frmMonthly", "The tax calculators/Monthly"},
        {"frmWeekly", "The tax calculators/Weekly"},
        {"frmDaily", "The tax calculators/Daily"},
        {"frmPayrollRun", "The tax calculators/The payroll run"},
        {"frm2012CompCar", "The vehicle calculators/Company car"},
        {"frmCarAll1", "The vehicle calculators/Car Allowance"},
        {"frmInflation", "The business calculators/Inflation projections"},
        {"frmLoans", "The business calculators/The loan calculator"},
        {"frmLoanBuster", "The business calculators/The loan buster"},
        {"frmLoanComp", "The business calculators/Loan comparison"},
        {"frmDayBal", "The business calculators/Daily balance"},
    };
    for (const gu::WindowEntry& entry : gu::CalculatorWindows()) {
        const auto section = sections.find(entry.windowName);
        if (section == sections.end()) {
            ADD_FAILURE() << qPrintable(entry.windowName) << " has no section in the manual";
            continue;
        }
        EXPECT_NE(bookmark(section->second), nullptr) << "no bookmark " << qPrintable(section->second);
    }
}

// The contents page gives every section and subsection with the page its
// bookmark leads to.
TEST_F(ManualPdf, ContentsGiveThePagesOfTheSections) {
    const Bookmark* contents = bookmark("Contents");
    ASSERT_NE(contents, nullptr);
    const QString text = document_.getAllText(contents->page).text().simplified();
    int listed = 0;
    for (const Bookmark& b : bookmarks_) {
        if (b.path == "Contents" || b.level > 1) continue;
        const QString title = b.path.section('/', -1);
        const QRegularExpression entry(QRegularExpression::escape(title) + " ?\\.+ ?" + QString::number(b.page + 1) +
                                       "\\b");
        EXPECT_TRUE(entry.match(text).hasMatch()) << qPrintable(title) << " on page " << b.page + 1;
        ++listed;
    }
    EXPECT_GE(listed, static_cast<int>(gu::CalculatorWindows().size()));
}

// A picture of every calculator window with its example, of the report it
// prints and of the example's working.
TEST(ManualText, ShowsEveryCalculatorWindowItsReportAndItsWorking) {
    const QStringList pictures = PicturesOfTheManual();
    for (const gu::WindowEntry& entry : gu::CalculatorWindows())
        for (const char* kind : {"", "-report", "-working"})
            EXPECT_TRUE(pictures.contains("pictures/" + entry.windowName + kind + ".png"))
                << qPrintable(entry.windowName + kind);
}

// The working of the monthly example as the manual prints it is what
// gu2013 prints for it, line for line.
TEST(ManualText, ShowsTheWorkingGu2013Prints) {
    const QStringList args = {"monthly", "--salary", "20000", "--age", "40", "--start", "01/03/2012", "--end",
                              "31/03/2012", "--explain", "--format", "csv"};
    QProcess gu2013;
    gu2013.start(QString(GU_BUILD_TREE) + "/gu2013", args);
    ASSERT_TRUE(gu2013.waitForFinished(30000));
    ASSERT_EQ(gu2013.exitCode(), 0) << gu2013.readAllStandardError().toStdString();
    const QString printed = QString::fromUtf8(gu2013.readAllStandardOutput());

    // The indented block after the command's own line, indent taken off.
    const QStringList manual = ReadText(GU_MANUAL_MD).split('\n');
    const qsizetype command = manual.indexOf("    gu2013 " + args.join(' '));
    ASSERT_GE(command, 0);
    qsizetype line = command + 1;
    while (line < manual.size() && !manual[line].startsWith("    ")) ++line;
    QStringList shown;
    for (; line < manual.size() && (manual[line].startsWith("    ") || manual[line].isEmpty()); ++line)
        shown << manual[line].mid(4);
    while (!shown.isEmpty() && shown.last().isEmpty()) shown.removeLast();
    EXPECT_EQ(shown.join('\n').toStdString(), printed.trimmed().toStdString());
    EXPECT_TRUE(shown.join('\n').contains("The period's tax, not below nil: R 3 113.33"));
}

// pdfimages -list: one image a picture of the manual.
TEST_F(ManualPdf, HoldsEveryPictureOfTheManual) {
    QProcess list;
    list.start(GU_PDFIMAGES, {"-list", GU_MANUAL_PDF});
    ASSERT_TRUE(list.waitForFinished(60000)) << "pdfimages (poppler-utils) did not run";
    ASSERT_EQ(list.exitCode(), 0) << list.readAllStandardError().constData();
    int images = 0;
    for (const QString& line : QString::fromUtf8(list.readAllStandardOutput()).split('\n')) {
        const QStringList columns = line.simplified().split(' ');
        if (columns.size() > 2 && columns[2] == "image") ++images;
    }
    const qsizetype pictures = PicturesOfTheManual().size();
    EXPECT_GE(pictures, 31);
    EXPECT_EQ(images, pictures);
}

// A figure or the "R" before it never ends a line with the rest of the
// amount on the next: "R 1 282" stays whole.
TEST_F(ManualPdf, AmountsNeverBreakAcrossALine) {
    const QRegularExpression broken[] = {
        QRegularExpression("\\bR\\s*\\n\\s*\\d"),           // R | 20 000
        QRegularExpression("\\d\\s*\\n\\s*\\d{3}(?!\\d)"),  // 1 | 282 524.58
        QRegularExpression("\\d\\s*\\n\\s*%"),              // 10 | %
    };
    for (int page = 0; page < document_.pageCount(); ++page) {
        const QString text = document_.getAllText(page).text().replace("\r\n", "\n").replace('\r', '\n');
        for (const QRegularExpression& b : broken) {
            const QRegularExpressionMatch m = b.match(text);
            EXPECT_FALSE(m.hasMatch()) << "page " << page + 1 << ": \"" << qPrintable(m.captured()) << "\"";
        }
    }
}

// The HTML page the typesetter gets: amounts held together in the text,
// commands and their examples left as they are typed.
TEST(ManualPage, KeepsAmountsTogetherOutsideCode) {
    const QString nb(QChar(0x00A0));
    const struct {
        const char* html;
        QString expected;
    } cases[] = {
        {"<p>R 1 282 524.58 in all</p>", "<p>R" + nb + "1" + nb + "282" + nb + "524.58 in all</p>"},
        {"<td>R 14 872</td>", "<td>R" + nb + "14" + nb + "872</td>"},
        {"<p>at 10 % over 15 000 km, 300.2 c/km</p>",
         "<p>at 10" + nb + "% over 15" + nb + "000" + nb + "km, 300.2" + nb + "c/km</p>"},
        {"<p>tax\nR 4\n452.06</p>", "<p>tax\nR" + nb + "4" + nb + "452.06</p>"},
        {"<p>2 beneficiaries, 5 or 10 years, 2012 and 240 months</p>",
         "<p>2 beneficiaries, 5 or 10 years, 2012 and 240 months</p>"},
        {"<pre><code>ie: R 3 500 - R22 500.00\n</code></pre><p>R 3 500</p>",
         "<pre><code>ie: R 3 500 - R22 500.00\n</code></pre><p>R" + nb + "3" + nb + "500</p>"},
        {"<p><code>--amount 20 000</code> R 5</p>", "<p><code>--amount 20 000</code> R" + nb + "5</p>"},
    };
    for (const auto& c : cases) EXPECT_EQ(gu::tools::KeepAmountsTogether(c.html), c.expected) << c.html;
}

TEST(ManualPage, TitlesAnchorsContentsAndFigures) {
    const gu::tools::ManualPage page = gu::tools::MakeManualPage(
        "<h1>Grossup 2013 Help</h1>\n<p>Intro</p>\n<h2>The tax calculators</h2>\n<h3>Monthly</h3>\n"
        "<p><img src=\"pictures/frmMonthly.png\" alt=\"Monthly: salary R 20 000\" /></p>\n"
        "<h2>The salary package calculators</h2>\n<h3>Monthly</h3>\n");
    EXPECT_EQ(page.title, QString("Grossup 2013 Help"));
    EXPECT_TRUE(page.html.contains("<title>Grossup 2013 Help</title>"));
    EXPECT_EQ(page.pictures, QStringList{"pictures/frmMonthly.png"});
    // The contents stand between the introduction and the first section,
    // and a second "Monthly" gets an anchor of its own.
    const qsizetype contents = page.html.indexOf("<nav class=\"contents\">");
    EXPECT_GT(contents, page.html.indexOf("<p>Intro</p>"));
    EXPECT_LT(contents, page.html.indexOf("<h2 id=\"the-tax-calculators\">"));
    EXPECT_TRUE(page.html.contains("<li><a href=\"#monthly\">Monthly</a></li>"));
    EXPECT_TRUE(page.html.contains("<li><a href=\"#monthly-2\">Monthly</a></li>"));
    EXPECT_TRUE(page.html.contains("<h3 id=\"monthly-2\">Monthly</h3>"));
    EXPECT_TRUE(page.html.contains("<figure><img src=\"pictures/frmMonthly.png\" alt=\"Monthly: salary R 20 000\" />"
                                   "<figcaption>Monthly: salary R\u00A020\u00A0000</figcaption></figure>"));
}

// The README shows the main window as the build pictures it: every
// picture it names is a file of the build folder, the screenshot among them.
TEST(Readme, ShowsTheScreenshotTheBuildMakes) {
    static const QRegularExpression picture("!\\[[^\\]]*\\]\\(build/([^)]+)\\)");
    QStringList shown;
    for (auto it = picture.globalMatch(ReadText(GU_README)); it.hasNext();) shown << it.next().captured(1);
    ASSERT_FALSE(shown.isEmpty()) << "the README shows no picture of the build";
    for (const QString& path : shown) {
        const QImage image(QString(GU_BUILD_TREE) + '/' + path);
        EXPECT_FALSE(image.isNull()) << "the build makes no " << qPrintable(path);
    }
    const QImage screenshot(QString(GU_PICTURE_DIR) + "/screenshot.png");
    EXPECT_EQ(screenshot.size(), QSize(1366, 768));
    EXPECT_TRUE(shown.contains(QString(GU_PICTURE_DIR).mid(QString(GU_BUILD_TREE).size() + 1) + "/screenshot.png"))
        << qPrintable(shown.join(", "));
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
