#pragma once
// Three registers of a service co-operative laid out as blank grids under
// their column headings, kept by hand: the loan subsidy register (with the
// society's loan products to choose from), the property statement of
// members' land, and the members' agreement register, which prints blank.
// They read no register data and write nothing.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
struct ControlSpec;
class Session;

// The screens' common frame: a title, a control list, and the grid of 50
// rows under its heading rows.
class RegisterLayoutScreen : public QWidget {
    Q_OBJECT
public:
    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

protected:
    RegisterLayoutScreen(Session& session, const QString& name, const QString& caption);
    ~RegisterLayoutScreen() override;
    // Lays the controls out (the grid among them), proposes the working date
    // in the date field where there is one, and localises the screen.
    void build(const QList<ControlSpec>& controls);
    // The font of a register written in the Gujarati display font's letters:
    // that font on a Gujarati desk, an ordinary one (with English words) on
    // any other.
    QFont headingFont() const;
    // Heading rows merged or not, their height (twips), the column widths.
    void FormatHeadingRows(const QList<QStringList>& headings, const QList<int>& widths, const QList<int>& heights,
                           const QFont& font, bool merge);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
};

class frmSubsidiRegister : public RegisterLayoutScreen {
    Q_OBJECT
public:
    explicit frmSubsidiRegister(Session& session, QWidget* parent = nullptr);
};

class frmMilkatPatrak : public RegisterLayoutScreen {
    Q_OBJECT
public:
    explicit frmMilkatPatrak(Session& session, QWidget* parent = nullptr);
};

class frmEkrarRegister : public RegisterLayoutScreen {
    Q_OBJECT
public:
    explicit frmEkrarRegister(Session& session, QWidget* parent = nullptr);
    // The blank register on paper: the heading rows and the empty rows.
    void cmdPrint_Click();
};

QWidget* openfrmSubsidiRegister(Session& session, QWidget* parent);
QWidget* openfrmMilkatPatrak(Session& session, QWidget* parent);
QWidget* openfrmEkrarRegister(Session& session, QWidget* parent);

} // namespace kovira
