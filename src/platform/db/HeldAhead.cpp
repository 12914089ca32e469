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
    std::vector<HeldStatement> statements;
    qsizetype values = 0;
};

} // namespace

void holdAhead(Database& db, const QString& sql, const QVariantList& params)
{
    if (db.engine() != Engine::PostgreSQL || db.transactionDepth() == 0 || db.connectionLost()
        || params.size() > kHeldValuesAtMost) {
        db.execAhead(sql, params);
        return;
    }
    checkBoundTexts(sql, params);
    std::any& slot = db.transactionState(held::kStateKey);
    if (!slot.has_value())
        slot = Held{};
    if (std::any_cast<Held>(&slot)->values + params.size() > kHeldValuesAtMost)
        held::sendAhead(db);
    // Sending may have run statements: the slot is looked up again.
    std::any& now = db.transactionState(held::kStateKey);
    if (!now.has_value())
        now = Held{};
    Held* h = std::any_cast<Held>(&now);
    h->statements.push_back({sql, params});
    h->values += params.size();
}

std::vector<HeldStatement> takeHeldStatements(Database& db)
{
    if (db.transactionDepth() == 0)
        return {};
    std::any& slot = db.transactionState(held::kStateKey);
    Held* h = std::any_cast<Held>(&slot);
    if (!h)
        return {};
    std::vector<HeldStatement> out = std::move(h->statements);
    slot.reset();
    return out;
}

namespace held {

void sendAhead(Database& db)
{
    // Taken first: each execAhead passes by here again.
    for (const HeldStatement& s : takeHeldStatements(db))
        db.execAhead(s.sql, s.params);
}

} // namespace held

} // namespace kovira
