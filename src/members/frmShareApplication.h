#pragma once
// Share applications: applications for membership with the applicant's
// particulars (ShareApplicationForm), and with a new one the money paid,
// posted as a cash-book row between the cash or bank head and the share
// application head in the same save.

#include "members/QtMemberForm.h"
#include "members/ShareApplication.h"

namespace kovira {

class frmShareApplication : public QtMemberForm {
    Q_OBJECT
public:
    explicit frmShareApplication(Session& session, QWidget* parent = nullptr);

protected:
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    void afterSaved(bool added) override;
    bool beforeButton(const QString& word) override;
    void afterAdd() override;

    bool numberInUse(const QString& number) override;
    QString numberColumn() const override { return QStringLiteral("MNO"); }

private:
    void showVoucherFields(bool shown);
    // The payment as typed; refused (said why) when the amount cannot be read.
    ShareApplicationPayment payment();

    qint64 m_proposedRecNo = 0;
    QString m_postedHead;  // the share application head of the last posting
};

QWidget* openfrmShareApplication(Session& session, QWidget* parent);

} // namespace kovira
