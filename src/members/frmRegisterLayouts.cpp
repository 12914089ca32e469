#include "members/frmRegisterLayouts.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Language.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtGridCells.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtFormControls.h"
#include "ledger/LoanProducts.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovira {

using namespace gridcells;

namespace {

constexpr int kGridRows = 50;
const QColor kHeadingColour(255, 0, 0);

// Heading texts of the Gujarati display font.
QString g(const char* text)
{
    return QString::fromUtf8(text);
}

const char* const kSerial = "K\u00AAM";
const char* const kMemberName = "SbaSdNUm NaM";
const char* const kSurvey = "SVE\u00B7 Nm.";
const char* const kHect = "HE.";
const char* const kAre = "Aa.";
const char* const kThird = "P\u00AA.";

// The register's headings on a desk of the Gujarati language, in the
// display font's letters; English words on any other.
QList<QStringList> ekrarHeadings(bool english)
{
    if (english) {
        const QString area = QStringLiteral("Area");
        const QString charges = QStringLiteral("Charge on it, if any");
        QStringList top{QStringLiteral("Sr."),         QStringLiteral("Record Date"),     QStringLiteral("Record Entry"),
                        QStringLiteral("Member's Name"), QStringLiteral("Renewed On"),    QStringLiteral("Village"),
                        QStringLiteral("Survey No."),  area,                              area,
                        area,                          QStringLiteral("Assessment Rs."), QStringLiteral("Approx. Value"),
                        charges,                       charges,                           QStringLiteral("Most Loan Amount"),
                        QStringLiteral("Shares"),      QStringLiteral("Chairman's Initials")};
        QStringList second = top;
        second[7] = QStringLiteral("Hect.");
        second[8] = QStringLiteral("Are");
        second[9] = QStringLiteral("Pr.");
        second[12] = QStringLiteral("Kind");
        second[13] = QStringLiteral("Amount");
        return {top, second};
    }
    const QString area = g("\u0178E^Fl");
    const QString entry = g("H\u00BD P^KNI AE\u2039t\u00A2I");
    const QString renewal = g("RI\u2039YU KREL TaRIk");
    const QString charges = g("BO}E }E Kam{ HOY TO");
    QStringList top{g(kSerial),      g("H\u00BD P^KNI TaRIk"), entry,   g(kMemberName), renewal, g("GaMNUm NaM"),
                    g(kSurvey),      area,                     area,    area,           g("AaKRnI #a."),
                    g("AasRE iKmMT"), charges,                 charges, g("V`aREMam V`aRE LON RKM"),
                    g("sERNI Sm~Ya"), g("CERMENNI tUmKI SHI")};
    QStringList second = top;
    second[7] = g(kHect);
    second[8] = g(kAre);
    second[9] = g(kThird);
    second[12] = g("P\u00AAKaR");
    second[13] = g("RKM");
    return {top, second};
}
const QList<int> kEkrarWidths = {705, 1650, 1245, 3495, 1650, 1845, 1845, 795, 795,
                                 795, 1350, 1350, 2250, 1350, 1350, 795,  1845};

QList<QStringList> milkatHeadings(bool english)
{
    if (english) {
        const QString held = QStringLiteral("Land Held by the Member");
        const QString pledged = QStringLiteral("Of It, Pledged to the Society");
        const QString charge = QStringLiteral("Charge of the Registered Agreement");
        const QString cultivated = QStringLiteral("Land under Cultivation");
        const QStringList area{QStringLiteral("Hect."), QStringLiteral("Are"), QStringLiteral("Pr.")};
        QStringList r0{QStringLiteral("Sr."), QStringLiteral("Member's Name"), held, held, held, held,
                       pledged, pledged, pledged, pledged, charge};
        QStringList r1{QStringLiteral("Sr."), QStringLiteral("Member's Name"), QString(), QString(), QString(),
                       QString(), QStringLiteral("Under Agreement"), QStringLiteral("Under Agreement"),
                       QStringLiteral("Under Agreement"), QStringLiteral("Under Agreement"), charge};
        QStringList r2{QStringLiteral("Sr."), QStringLiteral("Member's Name"), QStringLiteral("Survey No.")};
        r2 << area;
        r2 << QStringLiteral("Survey No.");
        r2 << area;
        r2 << charge;
        for (const char* kind : {"Rain-fed", "Irrigated by Wells", "Irrigated by Ponds/Canals", "Total"})
            for (const QString& unit : area) {
                r0 << cultivated;
                r1 << QString::fromLatin1(kind);
                r2 << unit;
            }
        for (const char* count : {"Wells", "Bores", "Pumps on Wells"}) {
            r0 << QString::fromLatin1(count);
            r1 << QString::fromLatin1(count);
            r2 << QString::fromLatin1(count);
        }
        return {r0, r1, r2};
    }
    const QString held = g("SbaSdOAE `aRn KRLI JMINNUm \u0178E^Fl");
    const QString pledged = g("POTaNI KUL JMIN PeKI MmDlINI");
    const QString agreement = g("TRFEnMam AEKRaRNaMa HEzl");
    const QString charge = g("NOm`aYEL AEKRaR NaMaNa BO}NI RKM");
    const QString cultivated = g("kETI HEzlNI KUL JMIN");
    const QString rainFed = g("AaKasI |RaYT JMIN");
    const QString wells = g("KUVa iSm.HEzlNI BaGa.JMIN");
    const QString ponds = g("TlaV/NHER iSm.HEzlNI BaGa.JMIN");
    const QStringList area{g(kHect), g(kAre), g(kThird)};
    QStringList r0{g(kSerial), g(kMemberName), held, held, held, held, pledged, pledged, pledged, pledged, charge};
    QStringList r1{g(kSerial), g(kMemberName), QString(), QString(), QString(), QString(), agreement, agreement,
                   agreement, agreement, charge};
    QStringList r2{g(kSerial), g(kMemberName), g(kSurvey), g(kHect), g(kAre), g(kThird), g(kSurvey), g(kHect),
                   g(kAre), g(kThird), charge};
    for (const QString& kind : {rainFed, wells, ponds, cultivated})
        for (const QString& unit : area) {
            r0 << cultivated;
            r1 << kind;
            r2 << unit;
        }
    for (const char* count : {"KUVaNI Sm~Ya", "BORNI Sm~Ya", "KUVa @PR P\u00BEPNI Sm~Ya"}) {
        r0 << g(count);
        r1 << g(count);
        r2 << g(count);
    }
    return {r0, r1, r2};
}
const QList<int> kMilkatWidths = {660, 3495, 1440, 795, 795, 795, 1350, 795, 795, 795, 1350, 795, 795,
                                  795, 795,  795,  795, 795, 795, 795,  795, 795, 795, 795,  795, 795};

} // namespace

RegisterLayoutScreen::RegisterLayoutScreen(Session& session, const QString& name, const QString& caption)
    : QWidget(nullptr), m_session(session)
{
    setObjectName(name);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    move(0, 0);
}

RegisterLayoutScreen::~RegisterLayoutScreen()
{
    screens::disconnectChildren(this);
}

void RegisterLayoutScreen::build(const QList<ControlSpec>& controls)
{
    auto* layout = new QVBoxLayout(this);
    m_form = std::make_unique<QtForm>(m_session, this, controls);
    layout->addWidget(m_form->widget());
    if (m_form->widget(QStringLiteral("dtpTranDate")))
        m_form->proposeWorkingDate({QStringLiteral("dtpTranDate")});
    ApplyLanguage(m_session, *this);
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
}

QFont RegisterLayoutScreen::headingFont() const
{
    return m_session.isEnglish() ? QFont(QStringLiteral("Verdana"), 8) : GujaratiDisplayFont(m_session, 12);
}

void RegisterLayoutScreen::FormatHeadingRows(const QList<QStringList>& headings, const QList<int>& widths,
                                             const QList<int>& heights, const QFont& font, bool merge)
{
    m_grid->horizontalHeader()->setVisible(false);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(true);
    m_grid->setColumnCount(int(widths.size()));
    m_grid->setRowCount(kGridRows);
    for (int c = 0; c < widths.size(); ++c)
        m_grid->setColumnWidth(c, twipsToPixels(widths[c]));
    showHeadingRows(m_grid, headings, {font, kHeadingColour, 0}, merge);
    for (int r = 0; r < heights.size(); ++r)
        m_grid->setRowHeight(r, twipsToPixels(heights[r]));
    // Neither rows nor columns are resized by the mouse.
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->setMinimumSize(900, 450);
}

frmSubsidiRegister::frmSubsidiRegister(Session& session, QWidget* parent)
    : RegisterLayoutScreen(session, QStringLiteral("frmSubsidiRegister"), QStringLiteral("Subsidi Register"))
{
    setParent(parent);
    build({
        {.name = "cboLoanType", .kind = FieldKind::Combo, .caption = "Loan Type", .label = "lblLoanType"},
        {.name = "cmdLoad", .kind = FieldKind::Button, .caption = "Load", .sameRow = true},
        {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 7},
        {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
    });
    m_form->widget(QStringLiteral("lblLoanType"))->setFont(QFont(QStringLiteral("Times New Roman"), 12));
    m_grid->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    FormatHeadingRows({{QStringLiteral("Loan No"), QStringLiteral("Member No"), QStringLiteral("Loan Amount"),
                        QStringLiteral("Loan Type"), QStringLiteral("Loan Hetu"), QStringLiteral("Subsidi Jama"),
                        QStringLiteral("Subsidi Pending")}},
                      {1350, 1350, 1350, 3495, 3495, 1350, 1350}, {550}, QFont(QStringLiteral("Verdana"), 9), false);
    // No table holds subsidies: the register is kept on paper, the list
    // only names the products.
    m_form->widget(QStringLiteral("cmdLoad"))->setEnabled(false);
    auto* types = m_form->get<QComboBox>(QStringLiteral("cboLoanType"));
    SayWhereListIsFilled(types, MasterList::LoanTypes);
    guarded(m_session, objectName(), QStringLiteral("Form_Load"), [&] {
        for (const LoanProduct& p : LoanProductList(m_session.db()))
            types->addItem(p.name);
    });
    types->setCurrentIndex(-1);
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
}

frmMilkatPatrak::frmMilkatPatrak(Session& session, QWidget* parent)
    : RegisterLayoutScreen(session, QStringLiteral("frmMilkatPatrak"), QStringLiteral("Milkat Patrak"))
{
    setParent(parent);
    build({
        {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Tran. Date", .label = "lblTranDate"},
        {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 26},
    });
    const QFont font = headingFont();
    m_grid->setFont(font);
    FormatHeadingRows(milkatHeadings(m_session.isEnglish()), kMilkatWidths, {650, 850, 650}, font, true);
}

frmEkrarRegister::frmEkrarRegister(Session& session, QWidget* parent)
    : RegisterLayoutScreen(session, QStringLiteral("frmEkrarRegister"), QStringLiteral("Member Ekrar Register"))
{
    setParent(parent);
    build({
        {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Tran. Date", .label = "lblTranDate"},
        {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 17},
        {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
        {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
        {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
    });
    const QFont font = headingFont();
    m_grid->setFont(font);
    FormatHeadingRows(ekrarHeadings(m_session.isEnglish()), kEkrarWidths, {550, 550}, font, true);
    // The register is filled in by hand: there is nothing to confirm.
    m_form->widget(QStringLiteral("cmdOK"))->setEnabled(false);
    m_form->onClick(QStringLiteral("cmdPrint"), [this] { cmdPrint_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
}

void frmEkrarRegister::cmdPrint_Click()
{
    guarded(m_session, objectName(), QStringLiteral("cmdPrint"), [&] {
        const QList<QStringList> headings = ekrarHeadings(m_session.isEnglish());
        QList<GridPrintColumn> columns;
        for (int w : kEkrarWidths)
            columns << GridPrintColumn{QString(), w};
        GridPrintPage page;
        page.margin = 550;
        setMergedHeadings(columns, page, headings);
        m_session.dlg().printReport(
            gridDocument(columns, printedRows(m_grid, int(headings.size()), int(columns.size())), page));
    });
}

QWidget* openfrmSubsidiRegister(Session& session, QWidget* parent)
{
    return new frmSubsidiRegister(session, parent);
}

QWidget* openfrmMilkatPatrak(Session& session, QWidget* parent)
{
    return new frmMilkatPatrak(session, parent);
}

QWidget* openfrmEkrarRegister(Session& session, QWidget* parent)
{
    return new frmEkrarRegister(session, parent);
}

} // namespace kovira
