#pragma once
// The program's viewer of a written report: a read-only window of plain
// text in a fixed-width font, so the report's columns line up, titled with
// the report's file name. One viewer serves every "View Report"; showing a
// new report replaces the text and brings the window to the front.

#include <QPlainTextEdit>
#include <QString>

namespace wysk {

class CReportViewer : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CReportViewer(QWidget* parent);

    // Shows text, the content of the report file, under the title fileName.
    void showReport(const QString& fileName, const QString& text);
};

} // namespace wysk
