/*
 * Screens a state block's XML text before JUCE's parser sees it. It first rejects any DOCTYPE and
 * any entity other than the five predefined names or a bounded numeric reference, then walks the
 * markup counting element depth and rejecting quoted values that hold '<'. The walk keeps two
 * pieces of state, the depth and whether it is inside a tag, and passes over comments, CDATA,
 * processing instructions and other declarations whole. Because the entity check runs first, the
 * walk can treat the raw text as the markup the parser will meet.
 */
#include "StateTextGuard.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

namespace zavromel
{

namespace
{
    bool startsWithIgnoringCase (std::string_view text, std::string_view prefix)
    {
        // Each character goes through unsigned char before tolower, since a negative char value
        // would be outside what tolower accepts.
        return text.size() >= prefix.size()
               && std::equal (prefix.begin(), prefix.end(), text.begin(), [] (char a, char b) {
                      return std::tolower ((unsigned char) a) == std::tolower ((unsigned char) b);
                  });
    }

    bool containsIgnoringCase (std::string_view text, std::string_view needle)
    {
        // The bound stops the loop at once when the needle is longer than the text.
        for (size_t i = 0; i + needle.size() <= text.size(); ++i)
            if (startsWithIgnoringCase (text.substr (i), needle))
                return true;
        return false;
    }

    // An entity the parser consumes exactly up to its ';': one of the five predefined names (the parser ignores
    // their case), or a numeric character reference of the lengths it accepts.
    bool isPlainEntity (std::string_view afterAmpersand)
    {
        for (std::string_view name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
            if (startsWithIgnoringCase (afterAmpersand, name))
                return true;

        if (afterAmpersand.empty() || afterAmpersand[0] != '#')
            return false;

        auto digits = afterAmpersand.substr (1);
        const bool hex = ! digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
        if (hex)
            digits = digits.substr (1);

        // For example "#x41;" passes with two hex digits and ';' next, while "#;" fails with no
        // digits and "#65" fails for want of the ';'.
        const size_t maxDigits = hex ? 8 : 12;
        size_t count = 0;
        while (count < digits.size() && (hex ? std::isxdigit ((unsigned char) digits[count]) != 0
                                             : std::isdigit ((unsigned char) digits[count]) != 0))
            ++count;

        // Checking count against the size first keeps digits[count] inside the view.
        return count >= 1 && count <= maxDigits && count < digits.size() && digits[count] == ';';
    }
} // namespace

bool isXmlTextSafeToParse (const char* utf8, size_t numBytes, int maxDepth)
{
    const std::string_view text (utf8, numBytes);

    if (containsIgnoringCase (text, "<!DOCTYPE"))
        return false;

    // A '&' at the very end leaves an empty remainder, which isPlainEntity refuses, so the text is
    // rejected.
    for (size_t i = text.find ('&'); i != std::string_view::npos; i = text.find ('&', i + 1))
        if (! isPlainEntity (text.substr (i + 1)))
            return false;

    // Entities can no longer add markup or skip any, so the markup in the text is what the parser sees.
    const auto skipPast = [&text] (size_t from, std::string_view terminator) {
        const auto found = text.find (terminator, from);
        // An unterminated comment, CDATA section or declaration skips to the end of the text and
        // so ends the walk.
        return found == std::string_view::npos ? text.size() : found + terminator.size();
    };

    int depth = 0;
    bool insideTag = false;
    size_t i = 0;

    while (i < text.size())
    {
        const char c = text[i];
        const auto rest = text.substr (i);

        if (! insideTag)
        {
            if (c != '<')
                ++i;
            else if (rest.starts_with ("<!--"))
                i = skipPast (i + 4, "-->");
            else if (rest.starts_with ("<![CDATA["))
                i = skipPast (i + 9, "]]>");
            else if (rest.starts_with ("<?"))
                i = skipPast (i + 2, "?>");
            else if (rest.starts_with ("<!"))
                i = skipPast (i + 2, ">");
            else if (rest.starts_with ("</"))
            {
                // A stray closing tag never takes the depth below zero.
                depth = std::max (0, depth - 1);
                i = skipPast (i + 2, ">");
            }
            else
            {
                // Depth rises at each opening '<'; with the default limit of 64, the 65th open
                // level rejects the text.
                if (++depth > maxDepth)
                    return false;
                insideTag = true;
                ++i;
            }
            continue;
        }

        if (c == '"' || c == '\'')
        {
            const auto end = text.find (c, i + 1);
            // An unterminated quote takes everything to the end of the text as its value.
            const auto value = text.substr (i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);

            // Values we write never hold markup; one that does could hide elements from this count.
            if (value.find ('<') != std::string_view::npos)
                return false;

            i = end == std::string_view::npos ? text.size() : end + 1;
        }
        else if (c == '>')
        {
            insideTag = false;
            ++i;
        }
        else if (rest.starts_with ("/>"))
        {
            // A self-closing tag undoes the level its '<' added, so it never counts as nesting.
            --depth;
            insideTag = false;
            i += 2;
        }
        else if (c == '<')
        {
            // A broken tag: keep its level counted and read on as content.
            insideTag = false;
        }
        else
        {
            ++i;
        }
    }

    return true;
}

} // namespace zavromel
