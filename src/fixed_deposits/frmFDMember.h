#pragma once
// The fixed-deposit holder master (FDMember): one row per holder number, a
// person or a group of up to five joint holders, with address, phones,
// nominee and opening date. The deposit receipts carry the holder's number.

#include "forms/QtMasterForm.h"

namespace kovira {

class frmFDMember : public QtMasterForm {
    Q_OBJECT
public:
    explicit frmFDMember(Session& session, QWidget* parent = nullptr);

    // What pressing Add does.
    void cmdAdd_Click();

protected:
    void clearFields() override;
    void showRecord(const QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    void checkRemove(const QSqlRecord& stored) override;
    void afterAdd() override;
    bool validateField(const QString& name) override;

private:
    bool numberCheck();
    bool memberCheck();
    bool jointMemberCheck(const QString& field);

    QString m_proposed;
};

QWidget* openfrmFDMember(Session& session, QWidget* parent);

} // namespace kovira
