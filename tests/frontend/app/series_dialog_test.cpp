// The concentration-over-time dialog: the rules that read its fields, OK
// and its refusals, and the table of first exceedances.

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include "frontend/app/dialogs/exceedance_dlg.h"
#include "frontend/app/dialogs/series_dlg.h"
#include "frontend/app/dialogs/series_request.h"
#include "frontend/model/breakthrough.h"
#include "frontend/model/status_assertions.h"

namespace wysk {
namespace {

TEST(SeriesRequest, ReadsTheFieldsAndNamesTheOneRefused) {
    // The blanks around 100 and 1000 are deliberate input: numbers are read despite them.
    const Result<SeriesRequest> read =
        readSeriesRequest({" 100", "1000 ", "10", "5e-3", "wells.csv", true});
    ASSERT_TRUE(succeeded(read));
    EXPECT_EQ(read->times.start, 100.0f);
    EXPECT_EQ(read->times.end, 1000.0f);
    EXPECT_EQ(read->times.count, 10);
    EXPECT_EQ(read->limit, 5e-3f);
    EXPECT_EQ(read->wellsFile, "wells.csv");
    EXPECT_TRUE(read->logAxis);
    // A limit of blanks alone counts as empty and gives no limit, not an error.
    EXPECT_FALSE(readSeriesRequest({"0", "10", "2", "  ", "", false})->limit.has_value());

    // Text that cannot be read as a number is quoted back, while a start, end or count that reads
    // well but breaks a rule gets the rule as its message. The limit has one message for both, so
    // "0" and "x" are refused alike.
    const struct {
        SeriesRequestTexts texts;
        const char* message;
    } refused[] = {
        {{"a", "10", "5", "", "", false}, "Start time: \"a\" is not a number"},
        {{"0", "", "5", "", "", false}, "End time: \"\" is not a number"},
        {{"0", "10", "5.5", "", "", false}, "Number of times: \"5.5\" is not a whole number"},
        {{"-1", "10", "5", "", "", false}, "Start time: the start time must not be below 0"},
        {{"10", "10", "5", "", "", false}, "End time: the end time must lie after the start time"},
        {{"0", "10", "1", "", "", false},
         "Number of times: the number of times must be from 2 to 1000"},
        {{"0", "10", "5", "0", "", false},
         "Limit: \"0\" is not a concentration above 0 (leave it empty for none)"},
        {{"0", "10", "5", "x", "", false},
         "Limit: \"x\" is not a concentration above 0 (leave it empty for none)"},
    };
    for (const auto& r : refused) {
        const Result<SeriesRequest> bad = readSeriesRequest(r.texts);
        ASSERT_FALSE(bad.ok()) << r.message;
        EXPECT_EQ(bad.message(), r.message);
    }
}

TEST(SeriesRequest, TheFieldsShowWhatWasAskedFor) {
    // The argument becomes the end time; the start of 0, the 50 times and the missing limit are
    // the defaults.
    const SeriesRequest first = defaultSeriesRequest(5475.0f);
    const SeriesRequestTexts texts = textsOf(first);
    EXPECT_EQ(texts.start, "0");
    EXPECT_EQ(texts.end, "5475");
    EXPECT_EQ(texts.count, "50");
    EXPECT_EQ(texts.limit, "");
    // Goes from request to texts and back. The values 1.5 and 0.25 are exact in binary, so they
    // can be compared without a tolerance.
    const Result<SeriesRequest> back =
        readSeriesRequest(textsOf({{1.5f, 20.0f, 7}, 0.25f, "w.csv", true}));
    ASSERT_TRUE(succeeded(back));
    EXPECT_EQ(back->times.start, 1.5f);
    EXPECT_EQ(back->limit, 0.25f);
    EXPECT_EQ(back->wellsFile, "w.csv");
}

TEST(SeriesDialog, OkKeepsTheRequestAndARefusalKeepsTheDialogOpen) {
    CSeriesDlg dialog(defaultSeriesRequest(5475.0f), nullptr);
    dialog.findChild<QLineEdit*>(QStringLiteral("timeCount"))->setText(QStringLiteral("1"));
    QString warning;
    // Must be queued before accept, which blocks in the modal warning box until the timer closes
    // it. If no box appears, warning stays empty and the comparison below fails.
    QTimer::singleShot(0, [&warning] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            warning = box->text();
            box->accept();
        }
    });
    dialog.accept();
    EXPECT_EQ(warning,
              QStringLiteral("Number of times: the number of times must be from 2 to 1000"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // Still the default count: the refused 1 did not get into the request.
    EXPECT_EQ(dialog.request().times.count, 50);

    // The same dialog goes on after the refusal, so correcting the field is enough for OK to
    // succeed.
    dialog.findChild<QLineEdit*>(QStringLiteral("timeCount"))->setText(QStringLiteral("12"));
    dialog.findChild<QLineEdit*>(QStringLiteral("limit"))->setText(QStringLiteral("7.5"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.request().times.count, 12);
    EXPECT_EQ(dialog.request().limit, 7.5f);
}

TEST(ExceedanceDialog, OneRowPerWell) {
    BreakthroughDisplay display;
    display.series.times = {0.0f, 100.0f, 200.0f};
    display.series.wells = {{{"MW-1", 75.0f, 0.0f, 0.0f, {}}, {0.0f, 10.0f, 20.0f}},
                            {{"MW-2", 150.0f, -2.5f, 0.0f, {}}, {0.0f, 1.0f, 2.0f}}};
    display.limit = 5.0f;
    const CExceedanceDlg dialog(display, nullptr);
    const QTableWidget& t = dialog.table();
    // Stops on a wrong size, because item() returns null for a cell outside the table.
    ASSERT_EQ(t.rowCount(), 2);
    ASSERT_EQ(t.columnCount(), 7);
    // MW-1 rises from 0 at time 0 to 10 at time 100, so the limit of 5 is reached by linear
    // interpolation at 50. MW-2 gets no higher than 2, hence "never". The last two columns give
    // the highest value and its time, here also the last sample.
    const char* const expected[2][7] = {{"MW-1", "75", "0", "0", "50.000", "20", "200.000"},
                                        {"MW-2", "150", "-2.5", "0", "never", "2", "200.000"}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 7; ++c) {
            EXPECT_EQ(t.item(r, c)->text().toStdString(), expected[r][c]) << r << "," << c;
        }
    }
    EXPECT_EQ(t.horizontalHeaderItem(4)->text(), QStringLiteral("First reached"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("First time each well reaches 5"));
}

} // namespace
} // namespace wysk
