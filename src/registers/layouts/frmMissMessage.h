#pragma once
// The alert shown before the receipt voucher line setup opens: a change of
// the lines takes effect for the receipts entered earlier too.

#include <QWidget>

namespace kovira {

class Session;

class frmMissMessage : public QWidget {
    Q_OBJECT
public:
    explicit frmMissMessage(Session& session, QWidget* parent = nullptr);
};

} // namespace kovira
