#include "printing/runtime/ReportDesign.h"

#include <algorithm>
#include <cmath>

#include "platform/Errors.h"

#include <utility>

namespace kovira {

ReportAlign reportAlignFromCode(int code)
{
    switch (code) {
    case 1: return ReportAlign::Right;
    case 2: return ReportAlign::Center;
    default: return ReportAlign::Left;
    }
}

ReportFont ReportFont::fromQFont(const QFont& font)
{
    ReportFont f;
    f.name = font.family();
    f.size = font.pointSizeF() > 0 ? font.pointSizeF() : 0;
    f.bold = font.bold();
    f.italic = font.italic();
    f.underline = font.underline();
    f.strikeOut = font.strikeOut();
    return f;
}

QFont ReportFont::toQFont(double scale) const
{
    QFont f;
    f.setFamily(name.isEmpty() ? QStringLiteral("Arial") : name);
    f.setPointSizeF((size > 0 ? size : 10.0) * scale);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeOut);
    return f;
}

namespace {

ReportControl makeControl(ControlKind kind, const QString& name, int left, int top, int width, int height,
                          const ReportFont& font = {}, ReportAlign align = ReportAlign::Left)
{
    return ReportControl{.name = name, .kind = kind, .left = left, .top = top, .width = width, .height = height,
                         .alignment = align, .font = font};
}

} // namespace

ReportControl reportLabel(const QString& name, int left, int top, int width, int height, const QString& caption,
                          const ReportFont& font, ReportAlign align)
{
    ReportControl c = makeControl(ControlKind::Label, name, left, top, width, height, font, align);
    c.caption = caption;
    return c;
}

ReportControl reportTextBox(const QString& name, int left, int top, int width, int height, const QString& dataField,
                            const ReportFont& font, ReportAlign align)
{
    ReportControl c = makeControl(ControlKind::TextBox, name, left, top, width, height, font, align);
    c.dataField = dataField;
    return c;
}

ReportControl reportLine(const QString& name, int left, int top, int width, int height)
{
    return makeControl(ControlKind::Line, name, left, top, width, height);
}

ReportControl reportBox(const QString& name, int left, int top, int width, int height)
{
    return makeControl(ControlKind::Box, name, left, top, width, height);
}

ReportControl reportImage(const QString& name, int left, int top, int width, int height, const QImage& image)
{
    ReportControl c = makeControl(ControlKind::Image, name, left, top, width, height);
    c.image = image;
    return c;
}

ReportControl reportPageNumber(const QString& name, int left, int top, int width, int height, const ReportFont& font,
                               ReportAlign align)
{
    return makeControl(ControlKind::PageNumber, name, left, top, width, height, font, align);
}

ReportControl& ReportSection::add(const ReportControl& control)
{
    controls.append(control);
    return controls.last();
}

ReportControl* ReportSection::find(const QString& controlName)
{
    for (ReportControl& c : controls)
        if (c.name.compare(controlName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const ReportControl* ReportSection::find(const QString& controlName) const
{
    return const_cast<ReportSection*>(this)->find(controlName);
}

ReportControl& ReportSection::control(const QString& controlName)
{
    if (ReportControl* c = find(controlName))
        return *c;
    throw KoviraError(QStringLiteral("The report band %1 has no control named %2.").arg(name, controlName));
}

ReportControl& ReportSection::at(int position)
{
    if (position < 1 || position > controls.size())
        throw KoviraError(QStringLiteral("The report band %1 has no control at position %2.").arg(name).arg(position));
    return controls[position - 1];
}

ReportDesign::ReportDesign(const QString& designName) : name(designName) {}

void ReportDesign::setLandscape(bool landscape)
{
    const int shortSide = std::min(paperWidth, paperHeight);
    const int longSide = std::max(paperWidth, paperHeight);
    paperWidth = landscape ? longSide : shortSide;
    paperHeight = landscape ? shortSide : longSide;
}

QList<ReportSection*> ReportDesign::allSections()
{
    QList<ReportSection*> list{&reportHeader, &pageHeader};
    for (ReportGroup& g : groups)
        list << &g.header;
    list << &detail;
    for (qsizetype i = groups.size() - 1; i >= 0; --i)
        list << &groups[i].footer;
    list << &pageFooter << &reportFooter;
    return list;
}

QList<const ReportSection*> ReportDesign::allSections() const
{
    QList<const ReportSection*> list;
    for (ReportSection* s : const_cast<ReportDesign*>(this)->allSections())
        list << s;
    return list;
}

ReportSection* ReportDesign::section(const QString& sectionName)
{
    for (ReportSection* s : allSections())
        if (s->name.compare(sectionName, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

ReportControl* ReportDesign::findControl(const QString& controlName)
{
    for (ReportSection* s : allSections())
        if (ReportControl* c = s->find(controlName))
            return c;
    return nullptr;
}

ReportFont ordinaryFontFor(const ReportFont& displayFont)
{
    ReportFont f = displayFont;
    f.name = QStringLiteral("Arial");
    if (f.size > 0)
        f.size = std::max(7.0, std::round(displayFont.size * 0.8));
    return f;
}

void useEnglishWords(ReportDesign& design, const QHash<QString, QString>& captions)
{
    for (ReportSection* band : design.allSections())
        for (ReportControl& c : band->controls) {
            if (c.font.name.compare(QLatin1String("Own"), Qt::CaseInsensitive) == 0)
                c.font = ordinaryFontFor(c.font);
            if (const auto it = captions.constFind(c.name); it != captions.cend() && c.kind == ControlKind::Label)
                c.caption = *it;
        }
}

ReportControl& ReportDesign::control(const QString& controlName)
{
    if (ReportControl* c = findControl(controlName))
        return *c;
    throw KoviraError(QStringLiteral("The report %1 has no control named %2.").arg(name, controlName));
}

void addDesignControls(ReportDesign& design, std::span<const DesignControl> rows)
{
    for (const DesignControl& r : rows) {
        if (design.name != QLatin1String(r.design))
            continue;
        ReportSection* band = nullptr;
        switch (r.band) {
        case SectionKind::ReportHeader: band = &design.reportHeader; break;
        case SectionKind::PageHeader: band = &design.pageHeader; break;
        case SectionKind::Detail: band = &design.detail; break;
        case SectionKind::PageFooter: band = &design.pageFooter; break;
        case SectionKind::ReportFooter: band = &design.reportFooter; break;
        case SectionKind::GroupHeader:
        case SectionKind::GroupFooter:
            throw KoviraError(QStringLiteral("The control %1 of the design %2 is declared in a group band.")
                                  .arg(QLatin1String(r.name), design.name));
        }
        ReportControl c = makeControl(r.kind, QString::fromLatin1(r.name), r.left, r.top, r.width, r.height,
                                      r.font, r.align);
        const QString text = r.text && *r.text ? QString::fromUtf8(r.text) : QString();
        if (r.kind == ControlKind::TextBox)
            c.dataField = text;
        else
            c.caption = text;
        c.canGrow = r.canGrow;
        band->add(c);
    }
}

} // namespace kovira
