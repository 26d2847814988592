#pragma once
// Modal results of the library's dialogs. The numbers are the ones callers
// of the plant's ERP compare with; OK is also QDialog::Accepted, so a plain
// "exec() == QDialog::Accepted" keeps working.

namespace vorta {

enum ResultadoModal : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};

} // namespace vorta
