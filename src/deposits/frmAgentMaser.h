#pragma once
// The agent master (Pipagent): the society's agents who collect the daily
// deposits and to whom the monthly deposit accounts are given, each keyed by
// a four-character agent number typed by the clerk, with the agent's member
// number, saving and security accounts and TDS percentage.

#include "forms/QtMasterForm.h"

namespace kovira {

class frmAgentMaser : public QtMasterForm {
    Q_OBJECT
public:
    explicit frmAgentMaser(Session& session, QWidget* parent = nullptr);

protected:
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    void checkRemove(const QSqlRecord& stored) override;
    bool beforeButton(const QString& word) override;
    bool validateField(const QString& name) override;
    void afterAdd() override;

private:
    bool agentCheck();
    bool memberCheck();

    QString m_proposed;  // the agent number Add proposed, taken afresh at the save
};

QWidget* openfrmAgentMaser(Session& session, QWidget* parent);

} // namespace kovira
