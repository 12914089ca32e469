#include "registers/layouts/frmDesigner.h"

#include "printing/runtime/ReportRenderer.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "forms/QtFontList.h"
#include "platform/Errors.h"
#include "printing/PrePrintedForm.h"
#include "printing/ReportLayout.h"
#include "printing/runtime/ReportRenderer.h"
#include "registers/layouts/FieldCatalogue.h"
#include "registers/layouts/LayoutLists.h"
#include "registers/layouts/QtRuler.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("FrmDesigner");
const QString kFileName = QStringLiteral("Cust_Rept_INI.INI");
const QString kProcedure = QStringLiteral("Form Up");

// The page stands this far from the page area's edges (room for the rulers).
constexpr int kSheetMargin = 255;
constexpr int kNudge = 10;
constexpr double kMostFontSize = 1638;

// Columns of the layout grid and of the field grid.
enum { LgSetupType, LgHeight, LgWidth, LgFontName, LgFontSize, LayoutColumns };
enum { FgAlignment, FgFontName, FgStyle, FgFontSize, FgEffects, FgHeight, FgWidth, FgTop, FgLeft, FieldColumns };

int px(double twips)
{
    return int(std::lround(twips / kTwipsPerPixel));
}

double twipsOf(double pixels)
{
    return pixels * kTwipsPerPixel;
}

const QStringList& alignmentWords()
{
    static const QStringList words{"Left", "Right", "Center"};
    return words;
}

bool inPositionRange(double n)
{
    return layoutNumberInRange(n);
}

bool inSizeRange(double n)
{
    return n >= 0 && n <= kLayoutNumberMax;
}

QTableWidget* propertyGrid(QWidget* parent, const char* name, const QStringList& captions, const QList<int>& widths,
                           const QColor& headingColour)
{
    auto* grid = new QTableWidget(1, int(captions.size()), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels(captions);
    grid->verticalHeader()->setVisible(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont heading = grid->horizontalHeader()->font();
    heading.setBold(true);
    grid->horizontalHeader()->setFont(heading);
    grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { color: %1; }").arg(headingColour.name()));
    int total = 0;
    for (int c = 0; c < widths.size(); ++c) {
        grid->setColumnWidth(c, px(widths[c]));
        total += px(widths[c]);
        grid->setItem(0, c, new QTableWidgetItem);
    }
    grid->setRowHeight(0, px(360));
    grid->setFixedHeight(grid->horizontalHeader()->sizeHint().height() + px(360) + 2 * grid->frameWidth() + 2);
    grid->setMinimumWidth(std::min(total + 2 * grid->frameWidth(), 900));
    return grid;
}

} // namespace

FrmDesigner::FrmDesigner(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setWindowTitle(QStringLiteral("Pri-Printed Forms"));  // the menu item that opens it
    setAttribute(Qt::WA_DeleteOnClose);

    m_layoutGrid = propertyGrid(this, "MSFlexGrid1", {"Setup Type", "Height", "Width", "Font Name", "Font Size"},
                                {5500, 1240, 1240, 2550, 1240}, Qt::red);
    m_fieldGrid = propertyGrid(this, "MSFlexGrid2",
                               {"Alignment", "Font Name", "Font Style", "Font Size", "Effects", "Height", "Width",
                                "Top", "Left"},
                               {1115, 2550, 1440, 1050, 1440, 1050, 1050, 1050, 1050}, Qt::blue);
    const auto combo = [this](const char* name, const QStringList& items) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->addItems(items);
        c->hide();
        return c;
    };
    m_setupCombo = combo("cboSetupType", {});
    m_fontCombo = combo("cboFName", {});
    m_alignCombo = combo("cboFAlignment", alignmentWords());
    m_styleCombo = combo("cboFStyle", {"Normal", "Bold", "Italic", "Bold-Italic"});
    m_effectsCombo = combo("cboFEffects", {"Normal", "Underline", "Strikethru"});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_layoutGrid);
    layout->addWidget(m_fieldGrid);
    auto* middle = new QHBoxLayout;
    layout->addLayout(middle, 1);

    // The field list: a window (Picture3) on a strip of labels (Picture2).
    m_listWindow = new QWidget(this);
    m_listWindow->setObjectName(QStringLiteral("Picture3"));
    m_listWindow->setFixedWidth(160);
    m_listWindow->setMinimumHeight(300);
    m_listStrip = new QWidget(m_listWindow);
    m_listStrip->setObjectName(QStringLiteral("Picture2"));
    m_listStrip->setGeometry(0, 0, 160, 300);
    m_listBar = new QScrollBar(Qt::Vertical, this);
    m_listBar->setObjectName(QStringLiteral("FlatScrollBar1"));
    m_listBar->setRange(0, 0);
    connect(m_listBar, &QScrollBar::valueChanged, this, [this](int v) { m_listStrip->move(0, -v); });
    middle->addWidget(m_listWindow);
    middle->addWidget(m_listBar);

    buildPageArea();
    middle->addWidget(m_pageArea, 1);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    const auto button = [this, buttons](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    connect(button("cmdPreview", "&Preview"), &QPushButton::clicked, this, [this] { showPreview(); });
    connect(button("cmdSave", "&Save"), &QPushButton::clicked, this, [this] { SaveLayout(); });
    connect(button("cmdCancel", "&Cancel"), &QPushButton::clicked, this, [this] { close(); });
    buttons->addStretch(1);

    guarded(m_session, kScreen, kProcedure, [&] {
        SetupGrids();
        m_catalogue = kovira::BuildFieldCatalogue(
            clsINI(m_session.settingsPath(kFileName), m_session.dialogs), QString());
        fillInstalledFonts(m_fontCombo);
        m_setupCombo->addItems(setupTypes());
    });

    connect(m_setupCombo, &QComboBox::activated, this, [this] { chooseSetupType(m_setupCombo->currentText()); });
    for (QComboBox* c : {m_fontCombo, m_alignCombo, m_styleCombo, m_effectsCombo})
        connect(c, &QComboBox::activated, this, [this, c] { comboChosen(c); });
    connect(m_layoutGrid, &QTableWidget::currentCellChanged, this, [this] { layCombos(m_layoutGrid); });
    connect(m_fieldGrid, &QTableWidget::currentCellChanged, this, [this] { layCombos(m_fieldGrid); });
    for (QObject* o : {static_cast<QObject*>(m_layoutGrid), static_cast<QObject*>(m_fieldGrid)})
        o->installEventFilter(this);
    m_layoutGrid->setCurrentCell(0, LgSetupType);
}

FrmDesigner::~FrmDesigner()
{
    m_layoutGrid->removeEventFilter(this);
    m_fieldGrid->removeEventFilter(this);
    m_sheet->removeEventFilter(this);
    m_pageArea->removeEventFilter(this);
    for (QLabel* l : m_catalogueLabels)
        l->removeEventFilter(this);
    for (QLabel* b : m_boxes)
        b->removeEventFilter(this);
}

void FrmDesigner::buildPageArea()
{
    m_pageArea = new QWidget(this);
    m_pageArea->setObjectName(QStringLiteral("Picture1"));
    m_pageArea->setMinimumSize(600, 400);
    m_pageArea->hide();
    m_sheet = new QWidget(m_pageArea);
    m_sheet->setObjectName(QStringLiteral("PicRpt"));
    m_sheet->setFocusPolicy(Qt::StrongFocus);
    m_sheet->setAutoFillBackground(true);
    m_sheet->setMouseTracking(true);
    m_picture = new QLabel(m_sheet);
    m_picture->setObjectName(QStringLiteral("imgPicture"));
    m_picture->setScaledContents(true);
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hRuler = new asRuler(m_pageArea);
    m_hRuler->setObjectName(QStringLiteral("HRlr"));
    m_hRuler->setOrientation(0);
    m_vRuler = new asRuler(m_pageArea);
    m_vRuler->setObjectName(QStringLiteral("VRlr"));
    m_vRuler->setOrientation(1);
    m_hBar = new QScrollBar(Qt::Horizontal, m_pageArea);
    m_hBar->setObjectName(QStringLiteral("HSBR"));
    m_vBar = new QScrollBar(Qt::Vertical, m_pageArea);
    m_vBar->setObjectName(QStringLiteral("VSBR"));
    m_hBar->setRange(0, 0);
    m_vBar->setRange(0, 0);
    connect(m_hBar, &QScrollBar::valueChanged, this, [this] { placeScrolledPage(); });
    connect(m_vBar, &QScrollBar::valueChanged, this, [this] { placeScrolledPage(); });
    m_sheet->installEventFilter(this);
    m_pageArea->installEventFilter(this);
    placeScrolledPage();
    paintSelection();
}

void FrmDesigner::SetupGrids()
{
    for (QTableWidget* grid : {m_layoutGrid, m_fieldGrid})
        for (int c = 0; c < grid->columnCount(); ++c)
            setCell(grid, c, QString());
}

QStringList FrmDesigner::setupTypes() const
{
    const clsINI ini(m_session.settingsPath(kFileName), m_session.dialogs);
    return readLayoutList(ini.GetValue(QStringLiteral("GENERAL"), QStringLiteral("SetupType")), kCommaList);
}

QString FrmDesigner::cell(QTableWidget* grid, int column) const
{
    const QTableWidgetItem* item = grid->item(0, column);
    return item ? item->text() : QString();
}

void FrmDesigner::setCell(QTableWidget* grid, int column, const QString& text)
{
    QTableWidgetItem* item = grid->item(0, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(0, column, item);
    }
    item->setText(text);
}

void FrmDesigner::refuse(const QString& text)
{
    refuseWithNotice(m_session, windowTitle(), text);
}

// ---- setup type, catalogue, load and save ----

void FrmDesigner::chooseSetupType(const QString& setupType)
{
    const bool chosen = guarded(m_session, kScreen, QStringLiteral("cboSetupType_Click"), [&] {
        const clsINI ini(m_session.settingsPath(kFileName), m_session.dialogs);
        ReportRows catalogue = kovira::BuildFieldCatalogue(ini, setupType);
        m_setupType = setupType;
        m_catalogue = std::move(catalogue);
    });
    if (!chosen) {
        m_setupCombo->setCurrentIndex(m_setupCombo->findText(m_setupType));
        return;
    }
    const int at = m_setupCombo->findText(setupType);
    if (at >= 0)
        m_setupCombo->setCurrentIndex(at);
    setCell(m_layoutGrid, LgSetupType, setupType);
    if (!m_pageArea->isVisibleTo(this)) {
        m_pageArea->show();
        // Room for the page area that shows now (the child window's frame,
        // or the screen's own window).
        QWidget* frame = parentWidget() ? parentWidget() : this;
        frame->resize(frame->size().expandedTo(frame->sizeHint()));
    }
    LoadLayout();
}

QStringList FrmDesigner::catalogue() const
{
    return catalogueNames(m_catalogue);
}

void FrmDesigner::BuildFieldCatalogue()
{
    guarded(m_session, kScreen, kProcedure, [&] {
        m_catalogue = kovira::BuildFieldCatalogue(clsINI(m_session.settingsPath(kFileName), m_session.dialogs),
                                                  m_setupType);
    });
}

void FrmDesigner::clearPage()
{
    for (QLabel* b : m_boxes) {
        b->removeEventFilter(this);
        delete b;
    }
    m_boxes.clear();
    m_fields.clear();
    m_selected = 0;
}

void FrmDesigner::listCatalogue()
{
    for (QLabel* l : m_catalogueLabels) {
        l->removeEventFilter(this);
        delete l;
    }
    m_catalogueLabels.clear();
    int top = 2;
    for (const QString& name : catalogue()) {
        auto* label = new QLabel(name, m_listStrip);
        label->setObjectName(QStringLiteral("lblFields%1").arg(m_catalogueLabels.size()));
        label->setCursor(Qt::OpenHandCursor);
        label->adjustSize();
        label->move(2, top);
        label->show();
        label->installEventFilter(this);
        top += label->height() + 4;
        m_catalogueLabels << label;
    }
    m_listStrip->resize(m_listWindow->width(), top + 21);
    m_listBar->setValue(0);
    m_listBar->setRange(0, std::max(0, m_listStrip->height() - m_listWindow->height()));
}

void FrmDesigner::LoadLayout()
{
    guarded(m_session, kScreen, kProcedure, [&] {
        const clsINI ini(m_session.settingsPath(kFileName), m_session.dialogs);
        const QString section = m_setupType;
        clearPage();
        setCell(m_layoutGrid, LgFontName, ini.GetValue(section, QStringLiteral("ReportFont")));
        setCell(m_layoutGrid, LgFontSize, ini.GetValue(section, QStringLiteral("ReportFontSize")));
        setCell(m_layoutGrid, LgHeight, ini.GetValue(section, QStringLiteral("ReportHeight")));
        setCell(m_layoutGrid, LgWidth, ini.GetValue(section, QStringLiteral("ReportWidth")));
        const auto pageSize = [](const QString& text) {
            return std::clamp(layoutNumber(text), 0.0, double(kLayoutNumberMax));
        };
        setPageSize(pageSize(cell(m_layoutGrid, LgHeight)), pageSize(cell(m_layoutGrid, LgWidth)));
        listCatalogue();

        // Every placed field of the section, in the layout's order: those
        // the catalogue does not name too, so that saving loses none.
        LayoutField start;
        start.font = cell(m_layoutGrid, LgFontName);
        const double reportSize = layoutNumber(cell(m_layoutGrid, LgFontSize));
        start.fontSize = reportSize > 0 ? reportSize : 10;
        // A value the save would refuse (a width of 1e400, a position past
        // the printer's range) is refused when read too: the page would take
        // it as it reads, and write it back changed.
        const QList<QStringList> rows = readLayoutFieldRows(ini, section);
        if (const QString fault = layoutFieldRowsFault(rows); !fault.isEmpty())
            throw KoviraError(QStringLiteral("The layout \"%1\" of %2 cannot be shown: %3 Correct it in the file.")
                                  .arg(section, kFileName, fault));
        for (const QStringList& row : rows) {
            if (row.value(CellName).trimmed().isEmpty())
                continue;
            LayoutField f = layoutFieldFromRow(row, start);
            f.name = f.name.trimmed();
            RegisterField(f);
        }
        renumber();
        paintSelection();

        const QString picture = ini.GetValue(section, QStringLiteral("ImageName"));
        if (picture.isEmpty()) {
            m_picture->clear();
        } else {
            QPixmap pixmap;
            if (!pixmap.load(picture))
                throw KoviraError(QStringLiteral("The picture \"%1\" of the layout cannot be read.").arg(picture));
            m_picture->setPixmap(pixmap);
        }
    });
}

void FrmDesigner::SaveLayout()
{
    guarded(m_session, kScreen, kProcedure, [&] {
        if (m_setupType.isEmpty())
            refuse(QStringLiteral("Choose a setup type first: the layout is saved under its name."));
        const auto pageNumber = [&](int column, const char* what, bool size) {
            const QString text = cell(m_layoutGrid, column).trimmed();
            if (text.isEmpty())
                return;
            bool ok = false;
            const double n = text.toDouble(&ok);
            if (!ok || (size ? !inSizeRange(n) : (n <= 0 || n > kMostFontSize)))
                refuse(QStringLiteral("The page's %1 \"%2\" is not %3.")
                           .arg(QString::fromLatin1(what), text,
                                size ? QStringLiteral("a size the printer can take (0 to %1 twips)").arg(kLayoutNumberMax)
                                     : QStringLiteral("a font size in points")));
        };
        pageNumber(LgHeight, "height", true);
        pageNumber(LgWidth, "width", true);
        pageNumber(LgFontSize, "font size", false);
        if (const QString fault = layoutValueFault(cell(m_layoutGrid, LgFontName)); !fault.isEmpty())
            refuse(QStringLiteral("The page's font %1.").arg(fault));
        QList<QStringList> rows;
        for (const LayoutField& f : m_fields)
            rows << layoutFieldRow(f);
        if (const QString fault = layoutFieldRowsFault(rows); !fault.isEmpty())
            refuse(fault);
        const clsINI ini(m_session.settingsPath(kFileName), m_session.dialogs);
        writeLayoutFieldRows(ini, m_setupType, rows);
        writeLayoutValue(ini, m_setupType, QStringLiteral("ReportFont"), cell(m_layoutGrid, LgFontName));
        writeLayoutValue(ini, m_setupType, QStringLiteral("ReportFontSize"), cell(m_layoutGrid, LgFontSize));
        writeLayoutValue(ini, m_setupType, QStringLiteral("ReportHeight"), cell(m_layoutGrid, LgHeight));
        writeLayoutValue(ini, m_setupType, QStringLiteral("ReportWidth"), cell(m_layoutGrid, LgWidth));
    });
}

// ---- the placed fields ----

LayoutField FrmDesigner::field(int box) const
{
    return box >= 0 && box < m_fields.size() ? m_fields[box] : LayoutField{};
}

QString FrmDesigner::fieldTag(int box) const
{
    return box >= 0 && box < m_boxes.size() ? m_boxes[box]->property("Tag").toString() : QString();
}

QLabel* FrmDesigner::fieldBox(int box) const
{
    return box >= 0 && box < m_boxes.size() ? m_boxes[box] : nullptr;
}

QLabel* FrmDesigner::makeBox(const LayoutField& f)
{
    auto* box = new QLabel(f.name, m_sheet);
    box->setAutoFillBackground(true);
    box->setFrameShape(QFrame::Box);
    box->setMouseTracking(true);
    box->installEventFilter(this);
    box->setText(f.name);
    box->show();
    return box;
}

void FrmDesigner::showBox(int b)
{
    if (b < 0 || b >= m_boxes.size())
        return;
    const LayoutField& f = m_fields[b];
    QLabel* box = m_boxes[b];
    box->setText(f.name);
    box->setGeometry(px(f.left), px(f.top), std::max(1, px(f.width)), std::max(1, px(f.height)));
    QFont font(f.font.isEmpty() ? box->font().family() : f.font);
    if (f.fontSize > 0)
        font.setPointSizeF(f.fontSize);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    box->setFont(font);
    const Qt::Alignment horizontal = f.alignment == 1 ? Qt::AlignRight : f.alignment == 2 ? Qt::AlignHCenter
                                                                                          : Qt::AlignLeft;
    box->setAlignment(horizontal | Qt::AlignVCenter);
}

// A placed field joins the layout's list with a box of its own on the page;
// renumber() then gives the box its number.
void FrmDesigner::RegisterField(const LayoutField& f)
{
    m_fields << f;
    m_boxes << makeBox(f);
}

// Field b leaves the list, and its box the page.
void FrmDesigner::UnregisterField(int b)
{
    QLabel* box = m_boxes.takeAt(b);
    m_fields.removeAt(b);
    box->removeEventFilter(this);
    if (m_dragged == box)
        m_dragged = nullptr;
    // Gone at once from the page and from the names of the boxes; the
    // label itself is freed once its own event is over.
    box->setObjectName(QString());
    box->setProperty("Tag", QString());
    box->hide();
    box->deleteLater();
}

// Box n is the n-th field of the layout; its tag names it.
void FrmDesigner::renumber()
{
    for (int n = 0; n < m_boxes.size(); ++n) {
        m_boxes[n]->setObjectName(QStringLiteral("lblFieldsP%1").arg(n));
        m_boxes[n]->setProperty("Tag", QStringLiteral("lblFieldsP%1").arg(n));
        showBox(n);
    }
    if (m_selected >= m_boxes.size())
        m_selected = std::max(0, int(m_boxes.size()) - 1);
}

void FrmDesigner::paintSelection()
{
    const QColor face = palette().color(QPalette::Button);
    for (int n = 0; n < m_boxes.size(); ++n) {
        QPalette p = m_boxes[n]->palette();
        p.setColor(QPalette::Window, n == m_selected ? QColor(Qt::white) : face);
        m_boxes[n]->setPalette(p);
    }
    QPalette sheet = m_sheet->palette();
    sheet.setColor(QPalette::Window, m_sheetFocused ? palette().color(QPalette::Mid) : face);
    m_sheet->setPalette(sheet);
}

bool FrmDesigner::AddField(const QString& name, double x, double y)
{
    return guarded(m_session, kScreen, QStringLiteral("AddField"), [&] {
        if (m_fields.size() >= kPrePrintedFields)
            refuse(QStringLiteral("The form already holds %1 fields, as many as the printer places: take one off "
                                  "before placing \"%2\".")
                       .arg(kPrePrintedFields)
                       .arg(name));
        LayoutField f;
        f.name = name;
        f.left = x;
        f.top = y;
        f.width = 1440;
        f.height = 280;
        // A new field takes the page's font, or the field list's when the
        // page has none.
        f.font = cell(m_layoutGrid, LgFontName);
        if (f.font.isEmpty())
            f.font = m_listStrip->font().family();
        const double size = layoutNumber(cell(m_layoutGrid, LgFontSize));
        f.fontSize = size > 0 ? size : m_listStrip->font().pointSizeF();
        RegisterField(f);
        renumber();
        paintSelection();
    });
}

void FrmDesigner::RemoveField(int b)
{
    if (b < 0 || b >= m_boxes.size())
        return;
    UnregisterField(b);
    if (m_selected > b)
        --m_selected;
    renumber();
    paintSelection();
}

void FrmDesigner::pickUpField(int b, double grabX, double grabY)
{
    if (b < 0 || b >= m_boxes.size())
        return;
    FillFieldGrid(b);
    m_dragX = double(roundHalfEven(grabX));
    m_dragY = double(roundHalfEven(grabY));
    if (m_boxes.size() > 1)
        m_selected = b;
    paintSelection();
    m_sheet->setFocus();
}

void FrmDesigner::dropFieldOnPage(int b, double x, double y)
{
    if (b < 0 || b >= m_fields.size())
        return;
    m_fields[b].left = x - m_dragX;
    m_fields[b].top = y - m_dragY;
    showBox(b);
}

void FrmDesigner::FillFieldGrid(int b)
{
    if (b < 0 || b >= m_fields.size())
        return;
    const LayoutField& f = m_fields[b];
    setCell(m_fieldGrid, FgLeft, numberText(f.left));
    setCell(m_fieldGrid, FgTop, numberText(f.top));
    setCell(m_fieldGrid, FgHeight, numberText(f.height));
    setCell(m_fieldGrid, FgWidth, numberText(f.width));
    setCell(m_fieldGrid, FgFontSize, numberText(f.fontSize));
    setCell(m_fieldGrid, FgFontName, f.font);
    setCell(m_fieldGrid, FgAlignment, alignmentWords().value(f.alignment));
    setCell(m_fieldGrid, FgStyle, fontStyleText(f.bold, f.italic));
    // A field both underlined and struck through leaves the cell as it was.
    if (!(f.underline && f.strikeOut))
        setCell(m_fieldGrid, FgEffects, fontEffectsText(f.underline, f.strikeOut));
}

// ---- the page: size, scrolling, rulers, keys ----

void FrmDesigner::setPageSize(double height, double width)
{
    m_pageHeight = height;
    m_pageWidth = width;
    m_sheet->resize(std::max(1, px(width)), std::max(1, px(height)));
    m_picture->setGeometry(0, 0, m_sheet->width(), m_sheet->height());
    FitScrollRanges();
}

void FrmDesigner::FitScrollRanges()
{
    m_hBar->setMaximum(int(roundHalfEven(m_pageWidth)));
    m_vBar->setMaximum(int(roundHalfEven(m_pageHeight)));
    m_hRuler->resize(m_sheet->width(), px(kSheetMargin));
    m_vRuler->resize(px(kSheetMargin), m_sheet->height());
    placeScrolledPage();
}

void FrmDesigner::placeScrolledPage()
{
    const int left = px(kSheetMargin - m_hBar->value());
    const int top = px(kSheetMargin - m_vBar->value());
    m_sheet->move(left, top);
    m_hRuler->move(left, 0);
    m_vRuler->move(0, top);
    const int bar = m_hBar->sizeHint().height();
    m_hBar->setGeometry(0, m_pageArea->height() - bar, m_pageArea->width() - bar, bar);
    m_vBar->setGeometry(m_pageArea->width() - bar, 0, bar, m_pageArea->height() - bar);
    m_hRuler->raise();
    m_vRuler->raise();
    m_hBar->raise();
    m_vBar->raise();
}

void FrmDesigner::rulersAt(double x, double y)
{
    m_hRuler->MouseMoved(x);
    m_vRuler->MouseMoved(y);
}

void FrmDesigner::sheetKey(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers shift = modifiers & ~Qt::KeypadModifier;
    const int count = int(m_boxes.size());
    if (count > 0 && m_selected >= 0 && m_selected < count) {
        if (shift == Qt::ControlModifier) {
            LayoutField& f = m_fields[m_selected];
            switch (key) {
            case Qt::Key_Right: f.left += kNudge; break;
            case Qt::Key_Left: f.left -= kNudge; break;
            case Qt::Key_Up: f.top -= kNudge; break;
            case Qt::Key_Down: f.top += kNudge; break;
            default: break;
            }
            showBox(m_selected);
        } else if (key == Qt::Key_Right) {
            m_selected = m_selected == count - 1 ? 0 : m_selected + 1;
            paintSelection();
        } else if (key == Qt::Key_Left) {
            m_selected = m_selected == 0 ? count - 1 : m_selected - 1;
            paintSelection();
        }
    }
    FillFieldGrid(m_selected);
}

// ---- the property grids ----

void FrmDesigner::gridKey(QTableWidget* grid, int key, const QString& text)
{
    const int column = grid->currentColumn();
    const bool typing = grid == m_layoutGrid
                            ? (column == LgHeight || column == LgWidth || column == LgFontSize)
                            : (column == FgFontSize || column == FgHeight || column == FgWidth || column == FgTop
                               || column == FgLeft);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (typing && !enter && key != Qt::Key_Escape && key != Qt::Key_Tab && key != Qt::Key_Space) {
        QString now = cell(grid, column);
        if (key == Qt::Key_Backspace) {
            now.chop(1);
            m_typingStarted = true;
        } else if (!text.isEmpty() && text.at(0).isPrint() && text != QLatin1String(" ")) {
            if (!m_typingStarted)
                now.clear();
            now += text;
            m_typingStarted = true;
        }
        setCell(grid, column, now);
    }
    if (enter)
        applyCell(grid);
}

void FrmDesigner::applyCell(QTableWidget* grid)
{
    guarded(m_session, kScreen, kProcedure, [&] {
        const int column = grid->currentColumn();
        const QString text = cell(grid, column);
        const double n = layoutNumber(text);
        if (grid == m_layoutGrid) {
            if (column != LgHeight && column != LgWidth)
                return;
            const bool height = column == LgHeight;
            if (!inSizeRange(n)) {
                setCell(grid, column, numberText(height ? m_pageHeight : m_pageWidth));
                refuse(QStringLiteral("A page %1 of \"%2\" cannot be taken: the page is 0 to %3 twips.")
                           .arg(height ? QStringLiteral("height") : QStringLiteral("width"), text)
                           .arg(kLayoutNumberMax));
            }
            if (height)
                setPageSize(n, m_pageWidth);
            else
                setPageSize(m_pageHeight, n);
            return;
        }
        if (m_selected < 0 || m_selected >= m_fields.size())
            return;
        LayoutField& f = m_fields[m_selected];
        const auto refused = [&](const QString& why) {
            FillFieldGrid(m_selected);
            refuse(QStringLiteral("\"%1\" cannot be taken: %2").arg(text, why));
        };
        switch (column) {
        case FgAlignment:
            if (const int at = int(alignmentWords().indexOf(text)); at >= 0)
                f.alignment = at;
            break;
        case FgFontName:
            if (const QString fault = layoutItemFault(text, kCommaList); !fault.isEmpty())
                refused(QStringLiteral("the font name %1.").arg(fault));
            f.font = text;
            break;
        case FgStyle:
            if (text == QLatin1String("Normal") || text == QLatin1String("Bold") || text == QLatin1String("Italic")
                || text == QLatin1String("Bold-Italic")) {
                f.bold = text.startsWith(QLatin1String("Bold"));
                f.italic = text.endsWith(QLatin1String("Italic"));
            }
            break;
        case FgFontSize:
            if (n <= 0 || n > kMostFontSize)
                refused(QStringLiteral("a font size is above 0 and at most %1 points.").arg(kMostFontSize));
            f.fontSize = n;
            break;
        case FgEffects:
            if (text == QLatin1String("Normal") || text == QLatin1String("Underline")
                || text == QLatin1String("Strikethru")) {
                f.underline = text == QLatin1String("Underline");
                f.strikeOut = text == QLatin1String("Strikethru");
            }
            break;
        case FgHeight:
        case FgWidth: {
            double size = n;
            if (size == 0) {
                size = column == FgHeight ? 375 : 1440;
                setCell(grid, column, numberText(size));
            }
            if (!inSizeRange(size))
                refused(QStringLiteral("a field's size is 0 to %1 twips.").arg(kLayoutNumberMax));
            (column == FgHeight ? f.height : f.width) = size;
            break;
        }
        case FgTop:
        case FgLeft:
            if (!inPositionRange(n))
                refused(QStringLiteral("a field's place is %1 to %2 twips.").arg(kLayoutNumberMin).arg(kLayoutNumberMax));
            (column == FgTop ? f.top : f.left) = n;
            break;
        default:
            break;
        }
        showBox(m_selected);
    });
}

void FrmDesigner::layCombos(QTableWidget* grid)
{
    const int column = grid->currentColumn();
    const auto lay = [&](QComboBox* combo, bool over) {
        if (!over) {
            if (combo != m_fontCombo || m_fontGrid == grid)
                combo->hide();
            return;
        }
        QTableWidgetItem* item = grid->item(0, column);
        if (!item)
            return;
        combo->setParent(grid->viewport());
        QRect r = grid->visualItemRect(item);
        r.setWidth(std::max(20, r.width() - 1));
        combo->setGeometry(r);
        const int at = combo->findText(item->text());
        combo->setCurrentIndex(at);
        combo->show();
        if (combo == m_fontCombo)
            m_fontGrid = grid;
    };
    if (grid == m_layoutGrid) {
        lay(m_setupCombo, column == LgSetupType);
        lay(m_fontCombo, column == LgFontName);
    } else {
        lay(m_alignCombo, column == FgAlignment);
        lay(m_fontCombo, column == FgFontName);
        lay(m_styleCombo, column == FgStyle);
        lay(m_effectsCombo, column == FgEffects);
    }
}

void FrmDesigner::comboChosen(QComboBox* combo)
{
    const QString text = combo->currentText();
    if (combo == m_fontCombo) {
        // The font goes into the cell under the list; Enter applies it.
        if (m_fontGrid)
            setCell(m_fontGrid, m_fontGrid == m_layoutGrid ? int(LgFontName) : int(FgFontName), text);
        return;
    }
    const int column = combo == m_alignCombo ? FgAlignment : combo == m_styleCombo ? FgStyle : FgEffects;
    setCell(m_fieldGrid, column, text);
    m_fieldGrid->setCurrentCell(0, column);
    applyCell(m_fieldGrid);
}

// ---- preview ----

ReportDocument FrmDesigner::previewDocument() const
{
    // Without a setup type nothing is placed: the page shows no box.
    if (m_setupType.isEmpty())
        return renderReport(ReportDesign(QStringLiteral("DrDesigner")), ReportRows());
    // One form, each field showing its own name.
    ReportRows record;
    for (const QString& name : catalogue())
        record.addField(name);
    for (const LayoutField& f : m_fields)
        if (!record.hasField(f.name))
            record.addField(f.name);
    const int row = record.addRow();
    for (int c = 0; c < record.fieldCount(); ++c)
        record.setValue(row, c, record.field(c).name);

    QHash<QString, QString> keys;
    QList<QStringList> rows;
    for (const LayoutField& f : m_fields)
        rows << layoutFieldRow(f);
    for (int c = 0; c < LayoutCellCount; ++c) {
        QStringList items;
        for (const QStringList& r : rows)
            items << r[c];
        keys.insert(layoutFieldKeys()[c].toLower(), joinLayoutList(items, kCommaList));
    }
    keys.insert(QStringLiteral("reportheight"), numberText(m_pageHeight));
    keys.insert(QStringLiteral("reportwidth"), numberText(m_pageWidth));
    keys.insert(QStringLiteral("reportfont"), cell(m_layoutGrid, LgFontName));
    keys.insert(QStringLiteral("reportfontsize"), cell(m_layoutGrid, LgFontSize));
    // The printer's own keys (margins, background) as the section holds them.
    const clsINI ini(m_session.settingsPath(kFileName), m_session.dialogs);
    const QString section = m_setupType;
    return BuildPrePrintedForm(
        [&](const QString& key) {
            const auto it = keys.constFind(key.toLower());
            return it != keys.constEnd() ? *it : ini.GetValue(section, key);
        },
        record, section);
}

void FrmDesigner::showPreview()
{
    guarded(m_session, kScreen, kProcedure, [&] { m_session.dlg().previewReport(previewDocument()); });
}

// ---- mouse and keys ----

void FrmDesigner::endDrag(const QPoint& global)
{
    QLabel* dragged = m_dragged;
    m_dragged = nullptr;
    if (!dragged)
        return;
    const int box = int(m_boxes.indexOf(dragged));
    const bool placed = box >= 0;
    const QPoint inArea = m_pageArea->mapFromGlobal(global);
    if (m_pageArea->isVisible() && m_pageArea->rect().contains(inArea)) {
        const QPoint onSheet = m_sheet->mapFromGlobal(global);
        const bool overBars = m_hBar->geometry().contains(inArea) || m_vBar->geometry().contains(inArea);
        if (m_sheet->rect().contains(onSheet) && !overBars) {
            if (placed)
                dropFieldOnPage(box, twipsOf(onSheet.x()), twipsOf(onSheet.y()));
            else
                AddField(dragged->text(), twipsOf(onSheet.x()), twipsOf(onSheet.y()));
        } else if (placed) {
            // Dropped beside the page: the field is taken off.
            RemoveField(box);
        }
        return;
    }
    if (!placed)
        return;
    // Dropped on the window's own background (not on a grid, a button or
    // the field list): the field is taken off.
    if (QApplication::widgetAt(global) == this)
        RemoveField(box);
}

bool FrmDesigner::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_pageArea && type == QEvent::Resize) {
        placeScrolledPage();
        return false;
    }
    if (watched == m_layoutGrid || watched == m_fieldGrid) {
        if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const int k = key->key();
            const bool navigation = k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down
                                    || k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Home
                                    || k == Qt::Key_End;
            if (!navigation) {
                gridKey(static_cast<QTableWidget*>(watched), k, key->text());
                return true;
            }
        }
        return false;
    }
    if (watched == m_sheet) {
        switch (type) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            sheetKey(key->key(), key->modifiers());
            return true;
        }
        case QEvent::FocusIn:
            m_sheetFocused = true;
            paintSelection();
            break;
        case QEvent::FocusOut:
            m_sheetFocused = false;
            paintSelection();
            break;
        case QEvent::MouseMove: {
            const QPointF p = static_cast<QMouseEvent*>(event)->position();
            rulersAt(twipsOf(p.x()), twipsOf(p.y()));
            break;
        }
        default:
            break;
        }
        return false;
    }
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label)
        return QWidget::eventFilter(watched, event);
    const int box = int(m_boxes.indexOf(label));
    const bool catalogueLabel = m_catalogueLabels.contains(label);
    if (box < 0 && !catalogueLabel)
        return QWidget::eventFilter(watched, event);
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        m_dragged = label;
        if (box >= 0)
            pickUpField(box, twipsOf(mouse->position().x()), twipsOf(mouse->position().y()));
        return true;
    case QEvent::MouseMove: {
        const QPoint global = mouse->globalPosition().toPoint();
        const QPoint onSheet = m_sheet->mapFromGlobal(global);
        if (m_dragged) {
            if (m_sheet->rect().contains(onSheet)) {
                const double x = twipsOf(onSheet.x()) - m_dragX;
                const double y = twipsOf(onSheet.y()) - m_dragY;
                rulersAt(x, y);
                setCell(m_fieldGrid, FgLeft, numberText(x));
                setCell(m_fieldGrid, FgTop, numberText(y));
            }
        } else if (box >= 0) {
            rulersAt(m_fields[box].left + twipsOf(mouse->position().x()),
                     m_fields[box].top + twipsOf(mouse->position().y()));
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        endDrag(mouse->globalPosition().toPoint());
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

QWidget* openFrmDesigner(Session& session, QWidget* parent)
{
    return new FrmDesigner(session, parent);
}

} // namespace kovira
