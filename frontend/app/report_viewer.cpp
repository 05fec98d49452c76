#include "frontend/app/report_viewer.h"

#include <QFontDatabase>

namespace wysk {

namespace {

// A first size that shows a report line of the concentration table (six
// values of 12 characters) without scrolling.
constexpr int kInitialColumns = 90;
constexpr int kInitialRows = 40;

} // namespace

CReportViewer::CReportViewer(QWidget* parent) : QPlainTextEdit(parent) {
    setWindowFlag(Qt::Window);
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(QLatin1Char('0')) * kInitialColumns,
           metrics.lineSpacing() * kInitialRows);
}

void CReportViewer::showReport(const QString& fileName, const QString& text) {
    setWindowTitle(fileName);
    // The report file ends its lines with CR LF.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(lines);
    show();
    raise();
    activateWindow();
}

} // namespace wysk
