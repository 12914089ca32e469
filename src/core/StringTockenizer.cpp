#include "core/StringTockenizer.h"

namespace kovira {

void StringTockenizer::StringTockenize(const QString& str, const QString& Saperater)
{
    m_tokens.clear();
    m_split = true;
    if (Saperater.isEmpty())
        return;

    qsizetype from = 0;
    for (;;) {
        const qsizetype at = str.indexOf(Saperater, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        m_tokens.append(str.mid(from, at - from));
        from = at + Saperater.size();
    }
    // Whatever follows the last separator is not a token.
}

bool StringTockenizer::EOT() const
{
    return m_tockenNo > m_tokens.size();
}

bool StringTockenizer::BOT() const
{
    return m_split && m_tockenNo < 1;
}

void StringTockenizer::MoveNext()
{
    if (!m_tokens.isEmpty() && m_tockenNo <= m_tokens.size())
        ++m_tockenNo;
}

void StringTockenizer::MovePrevious()
{
    if (!m_tokens.isEmpty() && m_tockenNo >= 0)
        --m_tockenNo;
}

void StringTockenizer::MoveFirst()
{
    if (!m_tokens.isEmpty())
        m_tockenNo = 1;
}

void StringTockenizer::MoveLast()
{
    if (!m_tokens.isEmpty())
        m_tockenNo = static_cast<int>(m_tokens.size());
}

QString StringTockenizer::GetTocken() const
{
    if (m_tockenNo < 1 || m_tockenNo > m_tokens.size())
        return {};
    return m_tokens.at(m_tockenNo - 1);
}

} // namespace kovira
