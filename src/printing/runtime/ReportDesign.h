#pragma once
// A banded report design: report header, page header, group headers and
// footers, detail, page footer and report footer, each a band of controls
// (labels, text boxes bound to a field of the rows, lines, boxes, images, the
// page number). Positions and sizes are in twips (1,440 to the inch), font
// sizes in points. A design is plain data: a printer builds it (or a copy of a
// prepared one), changes what it needs, and renders it with its rows into a
// ReportDocument (ReportRenderer.h).

#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QHash>
#include <QString>

#include <span>

namespace kovira {

// Twips in an inch.
constexpr int kTwipsPerInch = 1440;
// The edge of the paper a printer does not reach, on every side: a sixth of
// an inch. Nothing of a page stands in it.
constexpr int kPrinterEdge = kTwipsPerInch / 6;

enum class ReportAlign { Left = 0, Right = 1, Center = 2 };

// The alignment of a layout code: 0 left, 1 right, 2 centre; anything else left.
ReportAlign reportAlignFromCode(int code);

struct ReportFont {
    QString name;       // empty: the runtime's default face
    double size = 0;    // points; 0 or less: the default size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const ReportFont&) const = default;
    static ReportFont fromQFont(const QFont& font);
    // The font to draw with; `scale` multiplies the size (zoom of a preview).
    QFont toQFont(double scale = 1.0) const;
};

enum class ControlKind { Label, TextBox, Line, Box, Image, PageNumber };

struct ReportControl {
    QString name;
    ControlKind kind = ControlKind::Label;
    // Within the band; a line runs from (left, top) to (left + width, top + height).
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;
    ReportAlign alignment = ReportAlign::Left;
    ReportFont font;
    // Label: its text. "%p" in it stands for the page number, "%P" for the
    // number of pages.
    QString caption;
    // Text box: the field of the rows it shows (found without regard to case).
    QString dataField;
    // Text box: a picture for numbers ("0.00", "#,##0.00", "0") or dates
    // ("dd/mm/yyyy"); empty shows the value as it stands.
    QString format;
    // Text box: a field of the rows marking a row whose value is in another
    // script than the box's font draws (English words standing in for a
    // caption of the Gujarati display font): where it is true for a row, that
    // row's text takes `rowFont` in place of `font`.
    QString rowFontField;
    ReportFont rowFont;
    // The text wraps at the box's width and may run below the box.
    bool canGrow = false;
    // Image: the picture.
    QImage image;
    // Line and box: pen width in twips; 0 draws the thinnest line.
    int lineWidth = 0;
};

// Helpers that make the common controls.
ReportControl reportLabel(const QString& name, int left, int top, int width, int height, const QString& caption,
                          const ReportFont& font = {}, ReportAlign align = ReportAlign::Left);
ReportControl reportTextBox(const QString& name, int left, int top, int width, int height, const QString& dataField,
                            const ReportFont& font = {}, ReportAlign align = ReportAlign::Left);
ReportControl reportLine(const QString& name, int left, int top, int width, int height);
ReportControl reportBox(const QString& name, int left, int top, int width, int height);
ReportControl reportImage(const QString& name, int left, int top, int width, int height, const QImage& image = {});
ReportControl reportPageNumber(const QString& name, int left, int top, int width, int height,
                               const ReportFont& font = {}, ReportAlign align = ReportAlign::Left);

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

struct ReportSection {
    ReportSection() = default;
    ReportSection(const QString& sectionName, SectionKind sectionKind) : name(sectionName), kind(sectionKind) {}

    QString name;
    SectionKind kind = SectionKind::Detail;
    int height = 0;   // twips
    bool visible = true;
    // A group footer: the next group starts on a new page.
    bool newPageAfter = false;
    QList<ReportControl> controls;

    // Adds a control and returns it for further settings.
    ReportControl& add(const ReportControl& control);
    // A control by name (without regard to case), or null.
    ReportControl* find(const QString& controlName);
    const ReportControl* find(const QString& controlName) const;
    // A control by name; throws KoviraError when the band has none of that name.
    ReportControl& control(const QString& controlName);
    // A control by its position in the band, counted from 1.
    ReportControl& at(int position);
    int count() const { return int(controls.size()); }
};

// A group: its header prints before the first row of each run of rows with
// the same value of `field`, its footer after the last.
struct ReportGroup {
    QString field;
    ReportSection header;
    ReportSection footer;
};

class ReportDesign {
public:
    explicit ReportDesign(const QString& designName = QString());

    QString name;
    // The paper, in twips; A4 portrait unless set.
    int paperWidth = 11906;
    int paperHeight = 16838;
    void setLandscape(bool landscape);

    // Margins in twips, from the paper's edges. Positions of the controls are
    // measured from the left and top margins. A design whose controls would
    // stand within the printer's edge (kPrinterEdge) is moved in just enough
    // to clear it, unless its positions are those of pre-printed stationery.
    bool onStationery = false;
    int topMargin = 720;
    int leftMargin = 720;
    int rightMargin = 720;
    int bottomMargin = 720;

    // The five bands, named as the designs name them.
    ReportSection reportHeader{QStringLiteral("Section4"), SectionKind::ReportHeader};
    ReportSection pageHeader{QStringLiteral("Section2"), SectionKind::PageHeader};
    ReportSection detail{QStringLiteral("Section1"), SectionKind::Detail};
    ReportSection pageFooter{QStringLiteral("Section3"), SectionKind::PageFooter};
    ReportSection reportFooter{QStringLiteral("Section5"), SectionKind::ReportFooter};
    // Outermost group first.
    QList<ReportGroup> groups;

    // A band by name (without regard to case), or null.
    ReportSection* section(const QString& sectionName);
    // A control by name in any band, or null.
    ReportControl* findControl(const QString& controlName);
    // A control by name in any band; throws KoviraError when there is none.
    ReportControl& control(const QString& controlName);

    QList<ReportSection*> allSections();
    QList<const ReportSection*> allSections() const;
};

// The font a text of the Gujarati display font takes on a desk of another
// language: an ordinary face of about the same height (the display font's
// letters are larger than its size says).
ReportFont ordinaryFontFor(const ReportFont& displayFont);

// A design drawn in the Gujarati display font made over for a desk of
// another language: each label named takes its English words, and every
// control in the display font an ordinary font (ordinaryFontFor).
void useEnglishWords(ReportDesign& design, const QHash<QString, QString>& captions);

// No font of its own: the runtime's default face and size (lines and boxes).
inline const ReportFont kDefaultFont{};

// A control of a design as a row of a table: a family of designs declares
// every control of its designs in one table, design by design and band by
// band in the order they are drawn (GroupHeader and GroupFooter are not
// taken: a design's groups are built in code).
struct DesignControl {
    const char* design;
    SectionKind band;
    ControlKind kind;          // Label, TextBox, Line or Box
    const char* name;
    int left, top, width, height;
    const char* text;          // a label's caption, a text box's field
    ReportAlign align;
    const ReportFont& font = kDefaultFont;
    bool canGrow = false;      // the text wraps at the width and may run below
};

// Adds to `design` the controls of the rows that name it (its name), in the
// rows' order.
void addDesignControls(ReportDesign& design, std::span<const DesignControl> rows);

// Short names for the columns of those tables.
namespace design_rows {
constexpr SectionKind RH = SectionKind::ReportHeader, PH = SectionKind::PageHeader, DT = SectionKind::Detail,
                      PF = SectionKind::PageFooter, RF = SectionKind::ReportFooter;
constexpr ControlKind Lbl = ControlKind::Label, Txt = ControlKind::TextBox, Ln = ControlKind::Line,
                      Bx = ControlKind::Box;
constexpr ReportAlign AL = ReportAlign::Left, AR = ReportAlign::Right, AC = ReportAlign::Center;
} // namespace design_rows

} // namespace kovira
