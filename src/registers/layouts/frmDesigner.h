#pragma once
// The designer of the pre-printed forms (FrmDesigner): the clerk picks a
// setup type (a layout section of Cust_Rept_INI.INI: the receipt, a
// certificate, a notice); the page shows at its size with its picture
// behind it and the placed fields on it; the field list beside it holds the
// fields the printing of that document fills, dragged onto the page to place
// them. A placed field is moved by dragging or with Ctrl+arrows, taken off by
// dropping it beside the page, and its font, style, effects, alignment, size
// and place are set in the field grid; the layout grid holds the page's size
// and font. Preview lays the page out as the printer will; Save writes the
// section back.
//
// The placed fields are numbered 0 to count - 1 in the order of the layout;
// a field taken off renumbers those after it, so numbers stay unique and
// without gaps. The printer places 55 fields: a 56th is refused.

#include "printing/runtime/ReportDocument.h"
#include "printing/runtime/ReportRows.h"
#include "registers/layouts/PrePrintedLayout.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace kovira {

class Session;
class asRuler;

class FrmDesigner : public QWidget {
    Q_OBJECT
public:
    explicit FrmDesigner(Session& session, QWidget* parent = nullptr);
    ~FrmDesigner() override;

    // The setup types offered (GENERAL SetupType, every entry).
    QStringList setupTypes() const;
    // Choosing a setup type in the list: the catalogue of the type and its
    // saved layout. Refused (nothing changes) when the catalogue cannot be
    // built.
    void chooseSetupType(const QString& setupType);
    const QString& setupType() const { return m_setupType; }

    // The field list: the names of the chosen type's catalogue.
    QStringList catalogue() const;
    void BuildFieldCatalogue();
    void LoadLayout();
    // The Save button; refuses (with a message, writing nothing) without a
    // setup type or with a value the layout file cannot keep.
    void SaveLayout();

    // The placed fields, in the layout's order (box n is field n).
    int fieldCount() const { return int(m_boxes.size()); }
    LayoutField field(int box) const;
    QString fieldTag(int box) const;
    QLabel* fieldBox(int box) const;
    int SelectedIndex() const { return m_selected; }

    // A catalogue field placed with its top-left corner at (x, y) twips of
    // the page; false (with a message) when the layout already holds 55.
    bool AddField(const QString& name, double x, double y);
    // Takes a placed field off the page.
    void RemoveField(int box);
    // A mouse-down on box n: shows it in the field grid, selects it, gives
    // the page the focus, and keeps the grab point (twips within the box).
    void pickUpField(int box, double grabX, double grabY);
    // The box picked up, dropped with the pointer at (x, y) twips of the page.
    void dropFieldOnPage(int box, double x, double y);
    // The field grid shows box n (nothing when there is none).
    void FillFieldGrid(int box);

    // The page as the printer lays it out, each field showing its name: the
    // layout on the screen, saved or not.
    ReportDocument previewDocument() const;
    // The Preview button.
    void showPreview();

    double pageHeight() const { return m_pageHeight; }
    double pageWidth() const { return m_pageWidth; }

    asRuler* horizontalRuler() const { return m_hRuler; }
    asRuler* verticalRuler() const { return m_vRuler; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupGrids();
    void buildPageArea();
    void listCatalogue();
    void clearPage();
    QLabel* makeBox(const LayoutField& f);
    void RegisterField(const LayoutField& f);
    void UnregisterField(int box);
    void showBox(int box);
    void renumber();
    void paintSelection();
    void sheetKey(int key, Qt::KeyboardModifiers modifiers);
    void setPageSize(double height, double width);
    void FitScrollRanges();
    void placeScrolledPage();
    void rulersAt(double x, double y);
    void gridKey(QTableWidget* grid, int key, const QString& text);
    void applyCell(QTableWidget* grid);
    void layCombos(QTableWidget* grid);
    void comboChosen(QComboBox* combo);
    QString cell(QTableWidget* grid, int column) const;
    void setCell(QTableWidget* grid, int column, const QString& text);
    void refuse(const QString& text);
    void endDrag(const QPoint& global);

    Session& m_session;
    QString m_setupType;
    ReportRows m_catalogue;

    QTableWidget* m_layoutGrid = nullptr;
    QTableWidget* m_fieldGrid = nullptr;
    QComboBox* m_setupCombo = nullptr;
    QComboBox* m_fontCombo = nullptr;
    QComboBox* m_alignCombo = nullptr;
    QComboBox* m_styleCombo = nullptr;
    QComboBox* m_effectsCombo = nullptr;
    QWidget* m_pageArea = nullptr;     // Picture1
    QWidget* m_sheet = nullptr;        // PicRpt
    QLabel* m_picture = nullptr;       // the page's background picture
    asRuler* m_hRuler = nullptr;
    asRuler* m_vRuler = nullptr;
    QScrollBar* m_hBar = nullptr;
    QScrollBar* m_vBar = nullptr;
    QWidget* m_listWindow = nullptr;   // Picture3
    QWidget* m_listStrip = nullptr;    // Picture2
    QScrollBar* m_listBar = nullptr;   // FlatScrollBar1
    QList<QLabel*> m_catalogueLabels;  // lblFields
    QList<QLabel*> m_boxes;            // lblFieldsP, in the layout's order
    QList<LayoutField> m_fields;

    int m_selected = 0;
    double m_dragX = 0;
    double m_dragY = 0;
    double m_pageHeight = 0;
    double m_pageWidth = 0;
    bool m_typingStarted = false;
    QTableWidget* m_fontGrid = nullptr;
    // The drag under way: a catalogue label or a placed box.
    QLabel* m_dragged = nullptr;
    bool m_sheetFocused = false;
};

QWidget* openFrmDesigner(Session& session, QWidget* parent);

} // namespace kovira
