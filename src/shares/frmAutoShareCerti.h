#pragma once
// "Auto Generate Share Certificate": a screen kept for the generation of
// share certificates in bulk. It holds its grid and buttons only; no command
// of its own stands behind them yet, and no menu opens it.

#include <QWidget>
#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmAutoShareCerti : public QWidget {
    Q_OBJECT
public:
    explicit frmAutoShareCerti(Session& session, QWidget* parent = nullptr);
    ~frmAutoShareCerti() override;

    QtForm& form() const { return *m_form; }

private:
    std::unique_ptr<QtForm> m_form;
};

QWidget* openfrmAutoShareCerti(Session& session, QWidget* parent);

} // namespace kovira
