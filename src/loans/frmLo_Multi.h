#pragma once
// The loan products (Lo_Multi) on the master-form navigator: code, name, the
// ledger head of the product's loans and the deposit kind its loans are drawn
// against, with eight of the product's Policy.ini settings shown beside it
// (never written here). A product that loan accounts name keeps its code and
// name and cannot be removed; codes and names are each one product's own.

#include "forms/QtMasterForm.h"

namespace kovira {

class frmLo_Multi : public QtMasterForm {
    Q_OBJECT
public:
    explicit frmLo_Multi(Session& session, QWidget* parent = nullptr);

    // The eight settings shown, in the order of their fields.
    static const QStringList& policyKeys();

protected:
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void fillRecord(QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    void afterWrite(const QSqlRecord& stored, const QSqlRecord& saved, bool added) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    void afterAdd() override;
    void checkRemove(const QSqlRecord& stored) override;
    bool validateField(const QString& name) override;
    QString lookup(const QString& field, const QString& text) override;

private:
    bool postingHeadCheck(bool atSave);
    void showPolicy(const QString& code);

    QString m_proposed;  // the code Add proposed, taken afresh at the save
};

QWidget* openfrmLo_Multi(Session& session, QWidget* parent);

} // namespace kovira
