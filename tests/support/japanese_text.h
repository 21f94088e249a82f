#pragma once
// Telling a Japanese text from a translated one.

#include <QString>

namespace velmo::testing {

// Returns: whether `text` holds a kana, a kanji or a full-width form: a word left in Japanese.
inline bool HasJapanese(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

}  // namespace velmo::testing
