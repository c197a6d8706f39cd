// The one way text reaches TinyXML (static XML, property lists, skeletons, the framework's
// XML helpers).
//
// TinyXML steps over a UTF-8 sequence by the length its first byte announces, so text that
// ends inside a sequence makes it read past the end of its input; and it parses elements by
// recursion, so tens of thousands of nested elements overflow the stack. Only well-formed
// UTF-8 nested at most kMaxDepth elements deep is handed over; anything else is a parse
// failure, with the document left empty and in error.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class TiXmlDocument;

namespace engine::xml {

constexpr int kMaxDepth = 256;

// True for well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF, no
// sequence cut short); `bad` gets the offset of the first byte that is not.
bool isUtf8(std::string_view text, size_t* bad = nullptr);

// The deepest element nesting TinyXML could reach in the text: never less than what it
// reaches (comments, CDATA, declarations and quoted attribute values are skipped as it
// skips them; anything unclear counts as an open element).
int nestingDepth(std::string_view text);

// Parses the text into the document as UTF-8. False when the text is refused (see above)
// or TinyXML reports an error; `error` (when given) says which.
bool parse(TiXmlDocument& doc, std::string_view text, std::string* error = nullptr);

}  // namespace engine::xml
