#include "registers/frmRptPrint.h"
#include "core/StringHelpers.h"
#include "core/Language.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "forms/Lookup.h"
#include "forms/QtLanguage.h"
#include "forms/QtDateBoxes.h"
#include "forms/QtFormControls.h"
#include "forms/QtPeriodPickers.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmRptPrint");
constexpr int kTwipsPerPixel = 15;
constexpr int kWidth = 6435;
constexpr int kCollapsed = 3930;
constexpr int kExpanded = 5745;

// Captions of the legacy Gujarati display font.
const QString kGujDividendYear = QStringLiteral("0frvt JQ;");
const QString kGujId = QStringLiteral("VF{0L");
const QString kGujVoucherNo = QStringLiteral("JFpR;Z G\\");

int px(int twips)
{
    return twips / kTwipsPerPixel;
}

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(px(left), px(top), px(width), px(height));
}

template <class W>
W* control(QWidget* parent, const char* name, const char* tag = nullptr)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    if (tag)
        w->setProperty("Tag", QString::fromLatin1(tag));
    return w;
}

QDateEdit* datePicker(QWidget* parent, const char* name)
{
    return control<DatePicker>(parent, name);
}

// A box whose font is taller than the design's (the Gujarati display font
// at its size) grows about its middle to the height its text needs, within
// the room between the design's rows: never up over its caption.
void growToText(QWidget* w, const QWidget* caption)
{
    const int need = w->sizeHint().height();
    if (w->height() >= need)
        return;
    int top = w->y() - (need - w->height()) / 2;
    if (caption->isVisibleTo(w->parentWidget()) && caption->y() < w->y())
        top = std::max(top, caption->geometry().bottom() + 1);
    w->setGeometry(w->x(), top, w->width(), need);
}

QFont arial10()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(10);
    return f;
}

} // namespace

frmRptPrint::frmRptPrint(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Tool);

    m_lblFrom = control<QLabel>(this, "lblFrm_Dt", "1");
    m_from = datePicker(this, "dtpFrom");
    m_lblTo = control<QLabel>(this, "lblUpToDt", "1");
    m_to = datePicker(this, "dtpTo");
    m_lblFromNo = control<QLabel>(this, "lblFromNo", "1");
    m_fromNo = control<QLineEdit>(this, "txtFromNo", "1");
    m_lblToNo = control<QLabel>(this, "lblToNo", "1");
    m_toNo = control<QLineEdit>(this, "txtToNo", "1");
    m_lblList = control<QLabel>(this, "lblLoanType", "1");
    m_list = control<QComboBox>(this, "cboLoanType", "2");
    m_lblRef = control<QLabel>(this, "lblRef_Name", "1");
    m_ref = control<QComboBox>(this, "cboRef_Name", "2");
    m_ok = control<QPushButton>(this, "cmdOK");
    m_cancel = control<QPushButton>(this, "cmdCancel");
    m_printerSetup = control<QPushButton>(this, "cmdPrinterSetup");
    m_printers = control<QListWidget>(this, "lstPrinter");
    m_setPrinter = control<QPushButton>(this, "cmdSetDefaultPrinter");
    m_ok->setDefault(true);
    m_list->setEditable(false);
    m_ref->setEditable(false);

    connect(m_ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { close(); });
    connect(m_printerSetup, &QPushButton::clicked, this, [this] { cmdPrinterSetup_Click(); });
    connect(m_setPrinter, &QPushButton::clicked, this, [this] { cmdSetDefaultPrinter_Click(); });
    // The From-number box takes what is typed in capitals; the To-number box
    // keeps the case typed.
    connect(m_fromNo, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = UpperKeyLetters(text);
        if (text == upper)
            return;
        const int caret = m_fromNo->cursorPosition();
        m_fromNo->setText(upper);
        m_fromNo->setCursorPosition(caret);
    });
    for (QLineEdit* box : {m_fromNo, m_toNo})
        box->installEventFilter(this);

    loadSteps();
}

frmRptPrint::~frmRptPrint()
{
    for (QLineEdit* box : {m_fromNo, m_toNo})
        box->removeEventFilter(this);
}

// The controls as designed: positions, captions, what is shown, no list entries.
void frmRptPrint::designState()
{
    setWindowTitle(QString());
    // The captions and lists are as high as their text needs, within the
    // room between the rows.
    place(m_lblFrom, 540, 360, 345, 240);
    place(m_from, 540, 660, 1860, 375);
    place(m_lblTo, 2745, 360, 195, 240);
    place(m_to, 2745, 675, 1860, 375);
    place(m_lblFromNo, 540, 1155, 600, 240);
    place(m_fromNo, 540, 1425, 1800, 375);
    place(m_lblToNo, 2745, 1155, 195, 240);
    place(m_toNo, 2745, 1425, 1860, 375);
    place(m_lblList, 540, 1950, 765, 240);
    place(m_list, 540, 2250, 4065, 345);
    place(m_lblRef, 540, 2685, 1215, 240);
    place(m_ref, 540, 2955, 4065, 345);
    place(m_ok, 4890, 900, 1365, 450);
    place(m_cancel, 4890, 1530, 1365, 450);
    place(m_printerSetup, 4890, 2550, 1365, 720);
    place(m_printers, 540, 3630, 4065, 1425);
    place(m_setPrinter, 4980, 3630, 1215, 720);
    // Room for the captions of the language file, which may be longer.
    for (QLabel* l : {m_lblFrom, m_lblTo, m_lblFromNo, m_lblToNo, m_lblList, m_lblRef})
        l->resize(std::max(l->width(), px(1800)), l->height());

    m_lblFrom->setText(QStringLiteral("From"));
    m_lblTo->setText(QStringLiteral("To"));
    m_lblFromNo->setText(QStringLiteral("From No"));
    m_lblToNo->setText(QStringLiteral("To"));
    m_lblList->setText(QStringLiteral("Loan Type"));
    m_lblRef->setText(QStringLiteral("Referance Name"));
    m_ok->setText(QStringLiteral("OK"));
    m_cancel->setText(QStringLiteral("Cancel"));
    m_printerSetup->setText(QStringLiteral("Printer Setup"));
    m_setPrinter->setText(QStringLiteral("Set Default\nPrinter"));

    const QFont font = QApplication::font();
    for (QWidget* w : {static_cast<QWidget*>(m_lblFromNo), static_cast<QWidget*>(m_lblToNo),
                       static_cast<QWidget*>(m_fromNo), static_cast<QWidget*>(m_list)})
        w->setFont(font);

    for (QWidget* w : {static_cast<QWidget*>(m_lblFrom), static_cast<QWidget*>(m_from),
                       static_cast<QWidget*>(m_lblTo), static_cast<QWidget*>(m_to),
                       static_cast<QWidget*>(m_fromNo), static_cast<QWidget*>(m_ok),
                       static_cast<QWidget*>(m_cancel), static_cast<QWidget*>(m_printerSetup)})
        w->setVisible(true);
    for (QWidget* w : {static_cast<QWidget*>(m_lblFromNo), static_cast<QWidget*>(m_lblToNo),
                       static_cast<QWidget*>(m_toNo), static_cast<QWidget*>(m_lblList),
                       static_cast<QWidget*>(m_list), static_cast<QWidget*>(m_lblRef),
                       static_cast<QWidget*>(m_ref), static_cast<QWidget*>(m_printers),
                       static_cast<QWidget*>(m_setPrinter)})
        w->setVisible(false);
    m_fromNo->clear();
    m_toNo->clear();
    m_list->clear();
    m_ref->clear();
    m_printers->clear();
    m_ok->setEnabled(true);
}

void frmRptPrint::setRTyp(const QString& code)
{
    m_rtyp = code;
    loadSteps();
    placeTopLeft();
}

void frmRptPrint::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeTopLeft();
}

void frmRptPrint::placeTopLeft()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        frame->adjustSize();
        frame->move(0, 0);
    }
}

void frmRptPrint::loadSteps()
{
    designState();
    setHeightTwips(kCollapsed);
    // The dates start at the day the clerk works on.
    m_from->setDate(m_session.workingDay());
    m_to->setDate(m_session.workingDay());
    ApplyLanguage(m_session, *this);
    guarded(m_session, kScreen, QStringLiteral("Load"), [&] { SetReportTitle(); });
    if (m_session.dialogs)
        guarded(m_session, kScreen, QStringLiteral("Load"),
                [&] { m_printers->addItems(m_session.dlg().printerNames()); });

    const ReportCodeDef* def = findReportCode(m_rtyp);
    guarded(m_session, kScreen, QStringLiteral("Load"), [&] {
        if (def && def->list == ReportList::DividendYears)
            m_lblList->setText(m_session.isGujarati() ? kGujDividendYear : QStringLiteral("Dividand Year"));
        if (def && def->list == ReportList::Schemes)
            m_list->setFont(arial10());
        m_list->addItems(reportListEntries(m_session, m_rtyp));
        m_list->setCurrentIndex(-1);
    });
    SayWhereListIsFilled(m_list, reportListMaster(m_rtyp));
    SayWhereListIsFilled(m_ref, MasterList::LoanReferences);
    guarded(m_session, kScreen, QStringLiteral("Load"), [&] {
        m_ref->addItems(reportReferenceNames(m_session));
        m_ref->setCurrentIndex(-1);
    });
    layoutStep(def);
    if (m_session.isEnglish()) {
        QFont verdana(QStringLiteral("Verdana"));
        verdana.setPointSize(8);
        m_list->setFont(verdana);
    }
    growToText(m_fromNo, m_lblFromNo);
    growToText(m_toNo, m_lblToNo);
    growToText(m_list, m_lblList);
    growToText(m_ref, m_lblRef);
}

// What the code shows: its dates, number boxes, list and reference names.
void frmRptPrint::layoutStep(const ReportCodeDef* def)
{
    const auto caption = [this](const QString& key) { return LanguageCaption(m_session, key).text; };
    const ReportDates dates = def ? def->dates : ReportDates::Both;
    const ReportNumber number = def ? def->number : ReportNumber::NoCaption;
    m_lblFrom->setVisible(dates != ReportDates::None);
    m_from->setVisible(dates != ReportDates::None);
    m_lblTo->setVisible(dates == ReportDates::Both);
    m_to->setVisible(dates == ReportDates::Both);

    // A number box shown is captioned: by the code's caption, else by the
    // design's "From No".
    m_fromNo->setVisible(number != ReportNumber::Hidden);
    m_lblFromNo->setVisible(number != ReportNumber::Hidden);
    m_toNo->setVisible(number == ReportNumber::Both);
    m_lblToNo->setVisible(number == ReportNumber::Both);
    // A caption of the language file ("@key") that a new society has left
    // empty gives way to its English text.
    if (def && number == ReportNumber::Caption && !def->numberCaption.isEmpty()) {
        QString text = def->numberCaption;
        if (text.startsWith(QLatin1Char('@'))) {
            const QString key = text.mid(1);
            text = caption(key);
            if (text.isEmpty() && key.compare(QLatin1String("lblTranType"), Qt::CaseInsensitive) == 0)
                text = QStringLiteral("Tran. Type");
        }
        m_lblFromNo->setText(text);
    }
    if (!def)
        return;

    const QString code = def->code;
    if (code == QLatin1String("MD4") && m_session.isGujarati())
        m_lblFromNo->setText(kGujVoucherNo);
    // An employees' society picks the dividend of one office by its ID.
    if ((code == QLatin1String("MD1") || code == QLatin1String("MD2")) &&
        m_session.LenguageIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("SoftType")) ==
            QLatin1String("EMPL")) {
        m_fromNo->setVisible(true);
        m_lblFromNo->setVisible(true);
        m_lblFromNo->setText(m_session.isGujarati() ? kGujId : QStringLiteral("ID"));
    }
    if (code == QLatin1String("PM4") || code == QLatin1String("L8") || code == QLatin1String("F6")
        || code == QLatin1String("S4") || code == QLatin1String("OMS4"))
        m_lblFromNo->setFont(arial10());
    if (code == QLatin1String("PM4"))
        m_lblToNo->setFont(arial10());
    if (code == QLatin1String("L8"))
        m_fromNo->setFont(arial10());

    const bool listShown = def->listCaption != ReportListCaption::Hidden;
    m_list->setVisible(listShown);
    // A list shown is captioned; a caption the language file leaves empty
    // gives way to the English one.
    m_lblList->setVisible(listShown);
    const auto captionOr = [&caption](const char* key, const char* english) {
        const QString text = caption(QString::fromLatin1(key));
        return text.isEmpty() ? QString::fromLatin1(english) : text;
    };
    switch (def->listCaption) {
    case ReportListCaption::AgentKey: m_lblList->setText(captionOr("lblAno", "Agent")); break;
    case ReportListCaption::AgentNo: m_lblList->setText(QStringLiteral("Agent No")); break;
    case ReportListCaption::ModuleType: m_lblList->setText(QStringLiteral("Module Type")); break;
    case ReportListCaption::NoCaption:
        if (def->list == ReportList::Schemes)
            m_lblList->setText(captionOr("lblScheme", "Scheme"));
        break;
    default: break;
    }
    if (def->listOnNumberRow) {
        m_lblList->move(m_lblList->x(), m_lblFromNo->y());
        m_list->move(m_list->x(), m_fromNo->y());
    }
    m_lblRef->setVisible(def->reference);
    m_ref->setVisible(def->reference);
}

void frmRptPrint::SetReportTitle()
{
    if (reportHasTitle(m_rtyp))
        setWindowTitle(reportTitle(m_session, m_rtyp, m_fromNo->text()));
}

ReportChoice frmRptPrint::criteria() const
{
    ReportChoice c;
    c.code = m_rtyp;
    c.from = m_from->date();
    c.to = m_to->date();
    c.fromNo = m_fromNo->text();
    c.toNo = m_toNo->text();
    c.listText = m_list->currentText();
    c.listIndex = m_list->currentIndex();
    c.refName = m_ref->currentText();
    return c;
}

void frmRptPrint::cmdOK_Click()
{
    // A day typed that its month does not have is refused before the run.
    if (!periodTypedWhole(m_session, PeriodPickers{m_from, m_to}, windowTitle()))
        return;
    m_ok->setEnabled(false);
    // A run that fails is reported and prints nothing; OK serves again.
    guarded(m_session, kScreen, QStringLiteral("command"), [&] { runReport(m_session, criteria()); });
    QCoreApplication::processEvents();
    m_ok->setEnabled(true);
}

void frmRptPrint::setHeightTwips(int twips)
{
    m_heightTwips = twips;
    setFixedSize(px(kWidth), px(twips));
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->adjustSize();
}

void frmRptPrint::cmdPrinterSetup_Click()
{
    const bool expand = m_heightTwips != kExpanded;
    setHeightTwips(expand ? kExpanded : kCollapsed);
    m_printers->setVisible(expand);
    m_setPrinter->setVisible(expand);
}

void frmRptPrint::cmdSetDefaultPrinter_Click()
{
    guarded(m_session, kScreen, QStringLiteral("Set Default Printer"), [&] {
        const QListWidgetItem* chosen = m_printers->currentItem();
        if (!chosen || !chosen->isSelected())
            return;
        storeReportPrinter(m_session, m_rtyp, chosen->text());
    });
}

bool frmRptPrint::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    if (box && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] { keyUp(box, key->key(), key->modifiers()); });
    }
    return QWidget::eventFilter(watched, event);
}

void frmRptPrint::keyUp(QLineEdit* field, int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // The transaction types of the loan transactions report, from the lookup.
    if ((key == Qt::Key_Space && held == Qt::ControlModifier) || key == Qt::Key_PageDown) {
        if (field == m_fromNo && m_rtyp == QLatin1String("L8")) {
            const QString chosen = ShowLookup(m_session, QStringLiteral("CoTypMas"), QStringLiteral("Name"),
                                              field->text(), QStringLiteral("Name"));
            if (!chosen.isEmpty()) {
                field->setText(chosen);
                field->setCursorPosition(int(chosen.size()));
            }
        }
        return;
    }
    if (held == (Qt::ControlModifier | Qt::AltModifier))
        ApplyGujaratiKey(m_session, *field, key);
}

QWidget* openfrmRptPrint(Session& session, QWidget* parent)
{
    return new frmRptPrint(session, parent);
}

} // namespace kovira
