#pragma once
// "No. of measurement points": the number of observation wells, one integer
// from 1 to 10000.

#include "frontend/app/dialogs/param_dialog.h"

namespace wysk {

class CPointCountDlg : public CParamDialog {
    Q_OBJECT
public:
    // Shows count.
    CPointCountDlg(int count, QWidget* parent);

    // The count shown, after OK the count entered.
    int count() const;

    static const DialogDescription& description();
};

} // namespace wysk
