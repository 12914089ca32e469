#pragma once
// What the day control's screens share: a date field read whole or refused,
// Esc as the screen's cancel button, and a plain text cell of a grid.

#include "core/Notice.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"

#include <QDate>
#include <QKeySequence>
#include <QShortcut>
#include <QTableWidget>
#include <QWidget>

#include <optional>

namespace kovira::daycontrol {

// The date typed in `field`; an empty or unreadable date is refused with a
// message under `title`.
inline std::optional<QDate> typedDate(Session& session, const QtForm& form, const QString& field,
                                      const QString& title, const QString& what)
{
    bool empty = false;
    const auto date = parseTypedDate(form.text(field), &empty);
    if (!date || empty || !date->isValid()) {
        Notice(session, title, QStringLiteral("Type the %1 as dd/mm/yyyy.").arg(what));
        return std::nullopt;
    }
    return date;
}

inline void closeOnEscape(QWidget* screen)
{
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), screen);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(esc, &QShortcut::activated, screen, [screen] { screen->close(); });
}

// Called by a screen's destructor: its controls, destroyed after it, call
// none of its handlers any more (a field left while the window closes).
inline void disconnectControls(QWidget* screen)
{
    for (QObject* child : screen->findChildren<QObject*>())
        QObject::disconnect(child, nullptr, screen, nullptr);
}

inline void setCell(QTableWidget* grid, int row, int col, const QString& text,
                    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setTextAlignment(align);
    grid->setItem(row, col, item);
}

inline QString cellText(const QTableWidget* grid, int row, int col)
{
    const QTableWidgetItem* item = row >= 0 && row < grid->rowCount() ? grid->item(row, col) : nullptr;
    return item ? item->text() : QString();
}

} // namespace kovira::daycontrol
