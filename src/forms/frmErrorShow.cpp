#include "forms/frmErrorShow.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace kovira {

namespace {

int twips(int tw)
{
    return (tw + 7) / 15;
}

QFont dialogFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    return font;
}

QLabel* caption(QWidget* parent, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: yellow; background: transparent;"));
    label->move(twips(left), twips(top));
    label->adjustSize();
    return label;
}

QLabel* value(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(QStringLiteral("color: cyan; background: #404040; border: 1px solid gray;"));
    label->setGeometry(twips(left), twips(top), twips(width), twips(height));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

frmErrorShow::frmErrorShow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmErrorShow"));
    setWindowTitle(QStringLiteral("Error Handler"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(dialogFont());
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);

    caption(this, QStringLiteral("Form"), 390, 495);
    lblForm = value(this, "lblForm", 1410, 495, 3960, 375);
    caption(this, QStringLiteral("Procedure"), 390, 900);
    lblProcedure = value(this, "lblProcedure", 1410, 900, 3960, 375);
    caption(this, QStringLiteral("Description"), 390, 1305);
    lblDescription = value(this, "lblDescription", 1410, 1305, 3960, 810);
    // Below the visible area: the number is kept with the report, not shown.
    caption(this, QStringLiteral("Error No"), 810, 6060);
    lblErrNo = value(this, "lblErrNo", 1830, 6060, 3960, 375);

    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(twips(1530), twips(2655), twips(2625), twips(525));
    cmdExit->setAutoDefault(true);
    cmdExit->setDefault(true);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(twips(5865), twips(3435));
}

void frmErrorShow::ShowReport(const ErrorReport& report)
{
    lblErrNo->setText(QString::number(report.number));
    lblForm->setText(report.screen);
    lblProcedure->setText(report.procedure);
    lblDescription->setText(report.description);
    // The whole description shows: a longer one makes its box taller, and
    // the button and the dialog below it move down with it.
    const int needed = lblDescription->heightForWidth(lblDescription->width());
    const int extra = std::max(0, needed - lblDescription->height());
    if (extra > 0) {
        lblDescription->resize(lblDescription->width(), lblDescription->height() + extra);
        cmdExit->move(cmdExit->x(), cmdExit->y() + extra);
        lblErrNo->move(lblErrNo->x(), lblErrNo->y() + extra);
        for (QLabel* label : findChildren<QLabel*>())
            if (label->text() == QLatin1String("Error No"))
                label->move(label->x(), label->y() + extra);
        setFixedSize(width(), height() + extra);
    }
    if (!report.title.isEmpty())
        setWindowTitle(report.title);
    cmdExit->setFocus();
}

} // namespace kovira
