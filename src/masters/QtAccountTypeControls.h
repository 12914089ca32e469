#pragma once
// The eight type options of the head and head-group screens, as controls of
// the form builder: one option per account type, all bound to AType.

#include "forms/QtFormBuilder.h"

#include <QList>

namespace kovira {

// The options in the frame `frame`, in the order Assets, Liability, Income,
// Expense, Cash, Bank, Sales, Purchase.
QList<ControlSpec> accountTypeOptions(const QString& frame);

// Wires each option's click to ShowAccountType with its text, so that the
// chosen option is drawn highlighted.
void connectAccountTypeOptions(QWidget* screen);

} // namespace kovira
