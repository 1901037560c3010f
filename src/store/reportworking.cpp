#include "store/reportworking.h"

#include "store/templatefill.h"

namespace gu {

std::string WorkingHtml(const ReportWorking& working) {
    // The heading as the reports head their first page: the title large and
    // bold on the left, what it belongs to on the right, a rule below.
    std::string html =
        "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" style=\"page-break-before: always;\">\n"
        "  <tr>\n"
        "    <td><span style=\"font-size: 16pt; font-weight: bold;\">Working</span></td>\n"
        "    <td align=\"right\"><span style=\"font-size: 12pt;\">" +
        HtmlEscape(working.title) +
        "</span></td>\n"
        "  </tr>\n"
        "</table>\n<hr/>\n";
    if (working.steps.empty()) return html + "<p>" + HtmlEscape(working.note) + "</p>\n";
    // A figure's name heads its table, so it repeats over a page break and
    // never stands alone at a page's foot.
    for (const FigureSteps& figure : StepsByFigure(working.steps)) {
        html += "<table width=\"100%\" cellspacing=\"0\" style=\"border-collapse: collapse;\">\n"
                "<thead><tr><td style=\"padding: 3px 6px; font-size: 11pt; font-weight: bold;\">" +
                HtmlEscape(std::string(figure.figure)) + "</td></tr></thead>\n";
        for (const WorkingStep* step : figure.steps)
            html += "<tr><td style=\"padding: 3px 6px 3px 18px;\">" +
                    WithAmountsKeptTogether(HtmlEscape(step->text), "&nbsp;") + "</td></tr>\n";
        html += "</table>\n<p style=\"font-size: 5pt;\">&nbsp;</p>\n";
    }
    return html;
}

}  // namespace gu
