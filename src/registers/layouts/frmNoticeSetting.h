#pragma once
// The layout of a certificate or an overdue notice on pre-printed stationery,
// as two grids: the page (font, font size, width, height, left and top
// margins) and one row per printed field (its name, top, left, width,
// height, font, font size, alignment, style and effects). The opener names
// the section of Cust_Rept_INI.INI (SecName) and the heading; Save writes the
// section, Exit closes without saving. The keypad's plus and minus step the
// number under the cursor.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class QLabel;
class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmNoticeSetting : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString SecName READ SecName WRITE setSecName)
public:
    explicit frmNoticeSetting(Session& session, QWidget* parent = nullptr);
    ~frmNoticeSetting() override;

    QString SecName() const { return m_secName; }
    // Shows the section: read afresh from the file, so that what is on the
    // screen is always the named section's (edits not saved are dropped).
    void setSecName(const QString& section);
    void setHeading(const QString& heading);

    // The Save button. Refuses, with a message and writing nothing, a value
    // the layout file or the printer cannot keep.
    void saveLayout();

    // The names the FieldName column offers, and whether others may be typed.
    const QStringList& fieldChoices() const { return m_fieldChoices; }
    bool fieldNameTyped() const { return m_typedNames; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupGrids();
    void LoadSection();
    bool adjustByKeypad(QTableWidget* grid, int key, Qt::KeyboardModifiers modifiers);
    QString cell(QTableWidget* grid, int row, int column) const;
    void setCell(QTableWidget* grid, int row, int column, const QString& text, bool editable = true);
    void cellEdited(QTableWidget* grid, int row, int column);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QLabel* m_heading = nullptr;
    QTableWidget* m_fields = nullptr;
    QTableWidget* m_report = nullptr;
    QString m_secName;
    QStringList m_fieldChoices;
    bool m_typedNames = false;
    bool m_quiet = false;
};

QWidget* openfrmNoticeSetting(Session& session, QWidget* parent);

} // namespace kovira
