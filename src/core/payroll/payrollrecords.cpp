/*
 * Builds the report records of the annual, monthly, weekly and daily windows. Each record is an
 * ordered list of fields: a label carrying the English or Afrikaans text, then the value fields
 * beside it. RecordWriter appends fields in call order, so the order of the Write calls is the
 * order of the record. Shared helpers write the head, bonus, fund and medical contribution lines.
 * PeriodRecord lays out the three period records from a PeriodLayout naming what differs between
 * them, and the annual record is written on its own with a line per month.
 */
#include "core/payroll/payrollrecords.h"

#include "core/common/rounding.h"

#include <limits>
#include <string>
#include <utility>

namespace gu {

namespace {

// Label fields carry the text of the chosen language, value fields follow.
class RecordWriter {
public:
    explicit RecordWriter(Language language) : language_(language) {}

    // Only the chosen language's text goes into the record; the other is dropped.
    void Label(std::string_view field, std::string_view english, std::string_view afrikaans) {
        record_.push_back({std::string(field), std::string(language_ == Language::English ? english : afrikaans)});
    }
    void Value(std::string_view field, FieldValue value) { record_.push_back({std::string(field), std::move(value)}); }

    Language language() const { return language_; }
    // Moves the record out, so Take is the last call on a writer.
    Record Take() { return std::move(record_); }

private:
    Language language_;
    Record record_;
};

// A whole-number field of the record. The medical deduction of a year can
// pass 32767, which a 16-bit field cannot hold; it then goes as a whole
// double rather than wrapping round.
FieldValue WholeNumber(double value) {
    // The bounds are inclusive, from -32768 to 32767. A deduction of 1 200 goes as a 16-bit value,
    // while 40 000 goes as a double.
    const double whole = RoundHalfEven(value);
    if (whole >= std::numeric_limits<std::int16_t>::min() && whole <= std::numeric_limits<std::int16_t>::max())
        return static_cast<std::int16_t>(whole);
    return whole;
}

void WriteHead(RecordWriter& w, std::string_view englishType, std::string_view afrikaansType, const PayrollCase& c,
               std::string_view name) {
    w.Label("TypeAM", englishType, afrikaansType);
    // The report's name line: none without a name, as the package and
    // vehicle reports leave theirs out.
    const bool named = name.find_first_not_of(" \t") != std::string_view::npos;
    // The English caption starts with a space and the Afrikaans one does not; both are written as
    // they stand.
    const std::string_view caption = w.language() == Language::English ? " For : " : "Vir : ";
    w.Value("Employee", named ? std::string(caption) + std::string(name) : std::string());
    w.Label("Age", "Age : ", "Ouderdom : ");
    w.Value("AgeNum", c.Age);
    w.Label("Sal", "Remuneration/salary", "Besoldiging");
    w.Value("SalNum", c.Salary);
    w.Label("DirFees", "Commissions", "Kommissie");
    w.Value("DirFeesNum", c.Commissions);
}

void WriteBonus(RecordWriter& w, const PayrollCase& c) {
    w.Label("Bonus", "Bonus", "Bonus");
    w.Value("BonusNum", c.Bonus);
}

void WriteFunds(RecordWriter& w, const PayrollCase& c) {
    w.Label("PenCont", "Allowable pension contributions", "Toelaatbare pension bydrae");
    w.Value("PenContNum", c.PensionContrib);
    w.Label("RACont", "Allowable R/A contributions", "Toelaatbare U/T bydrae");
    w.Value("RAContNum", c.RAContrib);
}

void WriteMedicalContributions(RecordWriter& w, const PayrollCase& c) {
    w.Label("EmpERMedAidCont", "Employer's med aid contrib.", "Werkgewer se bydrae aan mediesefonds");
    w.Value("EmpERMedAidContnum", c.EmployerMedical);
    w.Label("EmpEEMedAidCont", "Employee's med aid contrib.", "Werknemer se bydrae aan mediesefonds");
    w.Value("EmpEEMedAidContnum", c.EmployeeMedical);
}

void WriteEOE(RecordWriter& w) { w.Label("EOE", "(E.& O.E.)", "(B.& F.W.)"); }

// The monthly, weekly and daily records differ in their title, the travel
// allowance's value fields, the medical expenses, the two date-like lines
// and where the tax credit stands.
struct PeriodLayout {
    std::string_view englishType;
    std::string_view afrikaansType;
    std::string_view afrikaansTravel;
    // Value fields written after the travel label, in order; the monthly record has two, the
    // others one.
    Record travelValues;
    // Stays 0 unless set; only the monthly record sets it.
    double medicalExpenses = 0;
    // When false, neither the start nor the end line is written, as in the daily record.
    bool hasDates = false;
    std::string_view startEnglish, startAfrikaans, endEnglish, endAfrikaans;
    std::string startText, endText;
    // True puts the credit line straight after the tax liability; false puts it after the medical
    // deduction line.
    bool creditAfterLiability = false;
    double tax = 0;
};

// The fields come in one fixed order. Only the bonus and travel order (by language), the date
// lines and the tax credit's place vary.
Record PeriodRecord(const PayrollCase& c, const PeriodDisplay& shown, const PeriodLayout& layout,
                    std::string_view name, Language language) {
    RecordWriter w(language);
    WriteHead(w, layout.englishType, layout.afrikaansType, c, name);
    const auto writeTravel = [&] {
        w.Label("TravAll", "Travel allowance ", layout.afrikaansTravel);
        for (const RecordField& f : layout.travelValues) w.Value(f.name, f.value);
    };
    // The Afrikaans report lists the bonus before the travel allowance.
    if (language == Language::English) {
        writeTravel();
        WriteBonus(w, c);
    } else {
        WriteBonus(w, c);
        writeTravel();
    }
    w.Label("MedExp", "Medical expenses", "Mediese onkoste");
    w.Value("MedExpNum", layout.medicalExpenses);
    WriteFunds(w, c);
    if (layout.hasDates) {
        w.Label("SDate", layout.startEnglish, layout.startAfrikaans);
        w.Value("SDateNum", layout.startText);
        w.Label("EDate", layout.endEnglish, layout.endAfrikaans);
        w.Value("EDateNum", layout.endText);
    }
    w.Label("UIFEMPE", "U.I.F. contribution employee", "U.I.F. bydrae werknemer");
    w.Value("UIFEMPENum", AsShown(shown.EmployeeUIF));
    w.Label("UIFEMPR", "U.I.F. contribution employer", "U.I.F. bydrae werkgewer");
    w.Value("UIFEMPRNum", AsShown(shown.EmployerUIF));
    w.Label("SDL", "S.D.L.", "S.D.L.");
    w.Value("SDLNum", AsShown(shown.SDL));
    WriteEOE(w);
    w.Label("Taxliability", "Tax liability", "Belasting verpligting");
    w.Value("Taxliabilitynum", layout.tax);
    const auto writeCredit = [&] {
        w.Label("TaxCredit", "Tax credit", "Belastingkrediet");
        w.Value("Taxcreditnum", shown.TaxCredit);
    };
    // The credit is written at exactly one of these two points, chosen by `creditAfterLiability`.
    if (layout.creditAfterLiability) writeCredit();
    WriteMedicalContributions(w, c);
    w.Label("AnnCalcBens3", "Medical aid fund beneficiaries", "Getal mediesefondslede en afhanklikes");
    // Written as the case holds it. From 65 a completed calculation has already set it to 0.
    w.Value("AnnCalcBens3num", c.Beneficiaries);
    w.Label("MedAidBens", "Med Aid contribution deduction", "Mediesfondsbydrae afrekking");
    // The monthly record writes the same deduction as its medical expenses line, without
    // WholeNumber.
    w.Value("MedAidBensnum", WholeNumber(shown.MedicalDeduction));
    if (!layout.creditAfterLiability) writeCredit();
    w.Label("Total", "Total tax deduction", "Totaal belasting");
    w.Value("TotalNum", shown.TotalTaxDeduction);
    return w.Take();
}

}  // namespace

// Written from the case's results. PAYE and the total are recomputed with TaxLessCredit rather
// than taken from the display, and only the medical deduction comes from `shown`. The annual
// record has no UIF or SDL lines, and its E.& O.E. line comes last.
Record AnnualRecord(const AnnualCase& c, const AnnualDisplay& shown, std::string_view name, Language language) {
    RecordWriter w(language);
    WriteHead(w, "Annual Check", "Jaarlikse Inkomste", c, name);
    WriteBonus(w, c);
    w.Label("TravAll", "Travel allowance received", "Reistoelae ontvang");
    w.Value("RecBefNum", c.TravelAllowance);
    w.Label("MedExp", "Medical expenses", "Mediese onkoste");
    w.Value("MedExpNum", c.MedicalExpenses);
    WriteFunds(w, c);
    w.Label("SDate", "Start date", "Begin datum");
    w.Value("SDateNum", FormatDate(c.StartDate));
    w.Label("EDate", "End date", "Eind datum");
    w.Value("EDateNum", FormatDate(c.EndDate));
    w.Label("SITE", "SITE", "SIBW");
    w.Value("SITENum", c.SITE);
    w.Label("PAYE", "PAYE", "LBS");
    w.Value("PAYENum", TaxLessCredit(c.PAYE, c.MedicalCredit));
    w.Label("Taxliability", "Tax liability", "Belasting verpligting");
    w.Value("Taxliabilitynum", c.TotalTax);
    w.Label("TaxCredit", "Tax credit", "Belastingkrediet");
    w.Value("Taxcreditnum", c.MedicalCredit);
    // This label has no value field of its own; the month lines after the medical contributions
    // carry the counts.
    w.Label("NumOFBens", "Number of Medical Aid Beneficiaries", "Getal mediesefondslede en afhanklikes");
    WriteMedicalContributions(w, c);

    struct MonthLabel {
        std::string_view english, afrikaans;
    };
    // Tax-year order, as kTaxYearMonths; "Apr " carries its space in both.
    static constexpr MonthLabel kLabels[12] = {
        {"Mar", "Mar"}, {"Apr ", "Apr "}, {"May", "Mei"}, {"Jun", "Jun"}, {"Jul", "Jul"}, {"Aug", "Aug"},
        {"Sep", "Sep"}, {"Oct", "Okt"},   {"Nov", "Nov"}, {"Dec", "Dec"}, {"Jan", "Jan"}, {"Feb", "Feb"},
    };
    // `kLabels` follows kTaxYearMonths index for index, but the field names use the calendar
    // number. March's fields are AnnCalcBens3 and AnnCalcBens3num, and February's are AnnCalcBens2
    // and AnnCalcBens2num.
    for (int i = 0; i < 12; ++i) {
        const int month = kTaxYearMonths[i];
        const std::string field = "AnnCalcBens" + std::to_string(month);
        w.Label(field, kLabels[i].english, kLabels[i].afrikaans);
        w.Value(field + "num", c.MonthBeneficiaries[month]);
    }

    w.Label("MedAidBens", "Med Aid contribution deduction", "Mediesfondsbydrae afrekking");
    w.Value("MedAidBensnum", WholeNumber(shown.MedicalDeduction));
    w.Label("Total", "Total tax deduction", "Totaal");
    // The total and PAYE both take the credit off the same tax pieces, since with no SITE the PAYE
    // equals the tax.
    w.Value("TotalNum", TaxLessCredit(c.TotalTax, c.MedicalCredit));
    WriteEOE(w);
    return w.Take();
}

Record MonthlyRecord(const MonthlyCase& c, const PeriodDisplay& shown, std::string_view name, Language language) {
    PeriodLayout layout;
    layout.englishType = "Monthly Check";
    layout.afrikaansType = "Maandelikse Inkomste";
    layout.afrikaansTravel = "Reistoelae ";
    // TravTwo carries the taxable part unrounded, as the case keeps it.
    layout.travelValues = {{"TravOne", c.TravelAllowance}, {"TravTwo", c.TaxablePart}};
    layout.medicalExpenses = shown.MedicalDeduction;
    layout.hasDates = true;
    layout.startEnglish = "Start date";
    layout.startAfrikaans = "Begin datum";
    layout.endEnglish = "End date";
    layout.endAfrikaans = "Eind datum";
    layout.startText = FormatDate(c.StartDate);
    layout.endText = FormatDate(c.EndDate);
    // Only the monthly record places the credit straight after the tax liability.
    layout.creditAfterLiability = true;
    layout.tax = c.Tax;
    return PeriodRecord(c, shown, layout, name, language);
}

Record WeeklyRecord(const WeeklyCase& c, const PeriodDisplay& shown, std::string_view name, Language language) {
    PeriodLayout layout;
    layout.englishType = "Weekly Check";
    layout.afrikaansType = "Weeklikse Inkomste";
    layout.afrikaansTravel = "Reistoelae ontvang";
    layout.travelValues = {{"RecBefNum", c.TravelAllowance}};
    layout.hasDates = true;
    layout.startEnglish = "Normal work week";
    layout.startAfrikaans = "Normale werk week";
    layout.endEnglish = "This work week";
    layout.endAfrikaans = "Hierdie werk week";
    // The two date-like lines carry the week lengths as text, for example "5" and "3".
    layout.startText = std::to_string(c.NormalDays);
    layout.endText = std::to_string(c.ThisDays);
    layout.tax = c.Tax;
    return PeriodRecord(c, shown, layout, name, language);
}

Record DailyRecord(const DailyCase& c, const PeriodDisplay& shown, std::string_view name, Language language) {
    PeriodLayout layout;
    layout.englishType = "Daily Check";
    layout.afrikaansType = "Daaglikse Inkomste";
    layout.afrikaansTravel = "Reistoelae ";
    layout.travelValues = {{"RecBefNum", c.TravelAllowance}};
    // With no dates, no medical expenses and the credit after the deduction line, the daily layout
    // keeps every default but the travel and the tax.
    layout.tax = c.Tax;
    return PeriodRecord(c, shown, layout, name, language);
}

}  // namespace gu
