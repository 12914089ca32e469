#pragma once
// The crop-loan (KCC) sanction statement of a member: the agreement entry
// and date, last year's sanction, the share and balances, the crop and the
// area sown, what the member asks and the society recommends, the sanction by
// crop and in all, and a remark. One statement per member, on the
// master-form navigator; the member's name and share balance are filled in
// when the member number is left.

#include "forms/QtMasterForm.h"

namespace kovira {

class frmKCCPatrak : public QtMasterForm {
    Q_OBJECT
public:
    explicit frmKCCPatrak(Session& session, QWidget* parent = nullptr);

protected:
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    bool validateField(const QString& name) override;

private:
    // The member number left: a member of the register without a statement
    // of its own yet (when adding); false after saying why.
    bool memberCheck(const QString& mno, bool fill);
    bool agreementDateCheck();
};

QWidget* openfrmKCCPatrak(Session& session, QWidget* parent);

} // namespace kovira
