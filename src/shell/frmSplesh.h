#pragma once
// The splash screen, shown while the main window loads.

#include <QWidget>

namespace kovira {

class frmSplesh : public QWidget {
    Q_OBJECT
public:
    explicit frmSplesh(QWidget* parent = nullptr);
};

} // namespace kovira
