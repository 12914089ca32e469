#pragma once
// The loan purpose master: the purposes for which the society lends
// (HetuMast), each with a margin in percent and a loan amount for small and
// for large farmers, and an insurance figure.

#include "forms/QtMasterForm.h"

namespace kovira {

class frmHetuMast : public QtMasterForm {
    Q_OBJECT
public:
    explicit frmHetuMast(Session& session, QWidget* parent = nullptr);

protected:
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
};

// Opens the loan purpose master (common masters menu, "Hetu Master").
QWidget* openfrmHetuMast(Session& session, QWidget* parent);

} // namespace kovira
