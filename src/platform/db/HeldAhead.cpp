#include "platform/db/HeldAhead.h"

#include "platform/db/BoundText.h"

#include <any>
#include <utility>

namespace kovira {

namespace {

// The values held at most: a posting's rows hold a few dozen; more leave
// as they come, as statements sent ahead do.
constexpr qsizetype kHeldValuesAtMost = 1000;

struct Held {
    QString into, row;
    qsizetype rows = 0;
    QVariantList params;
};

} // namespace

void holdRowAhead(Database& db, const QString& into, const QString& row, const QVariantList& params)
{
    if (db.engine() != Engine::PostgreSQL || db.transactionDepth() == 0 || db.connectionLost()
        || params.size() > kHeldValuesAtMost) {
        db.execAhead(into + row, params);
        return;
    }
    checkBoundTexts(into + row, params);
    {
        const Held* h = std::any_cast<Held>(&db.transactionState(held::kStateKey));
        if (h && (h->into != into || h->row != row || h->params.size() + params.size() > kHeldValuesAtMost))
            held::sendAhead(db);
    }
    // Sending runs statements: the slot is looked up again.
    std::any& slot = db.transactionState(held::kStateKey);
    if (!slot.has_value())
        slot = Held{into, row, 0, {}};
    Held* h = std::any_cast<Held>(&slot);
    ++h->rows;
    h->params << params;
}

std::optional<HeldStatement> takeHeldStatement(Database& db)
{
    if (db.transactionDepth() == 0)
        return std::nullopt;
    std::any& slot = db.transactionState(held::kStateKey);
    Held* h = std::any_cast<Held>(&slot);
    if (!h)
        return std::nullopt;
    HeldStatement out{h->into + QStringList(h->rows, h->row).join(QStringLiteral(", ")), std::move(h->params)};
    slot.reset();
    return out;
}

namespace held {

void sendAhead(Database& db)
{
    // Taken first: execAhead passes by here again.
    if (const std::optional<HeldStatement> s = takeHeldStatement(db))
        db.execAhead(s->sql, s->params);
}

} // namespace held

} // namespace kovira
