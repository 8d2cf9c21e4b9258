// A text module of the correction tool: nothing but a string table, read
// through WarplineLoadText. One module per language; the languages other
// than English start from the English table and replace what they have.

#include <cstddef>

namespace {

struct Text
{
    unsigned int number;
    const char16_t* text;
};

const Text kEnglish[] = {
#include "texts_en.inc"
};

#if defined(WARPTEXTS_LANGUAGE_TABLE)
const Text kLanguage[] = {
#include WARPTEXTS_LANGUAGE_TABLE
};
#endif

template <std::size_t N> const char16_t* Find(const Text (&table)[N], unsigned int number)
{
    for (const Text& entry : table)
        if (entry.number == number)
            return entry.text;
    return nullptr;
}

} // namespace

// Copies text number into buffer (size characters, the last one for the end
// mark) and returns the characters copied; 0 for a number not held.
extern "C" __attribute__((visibility("default"))) int
WarplineLoadText(unsigned int number, unsigned short* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    const char16_t* text = nullptr;
#if defined(WARPTEXTS_LANGUAGE_TABLE)
    text = Find(kLanguage, number);
#endif
    if (!text)
        text = Find(kEnglish, number);
    if (!text) {
        buffer[0] = 0;
        return 0;
    }
    int count = 0;
    while (text[count] != 0 && count < size - 1) {
        buffer[count] = static_cast<unsigned short>(text[count]);
        ++count;
    }
    buffer[count] = 0;
    return count;
}
