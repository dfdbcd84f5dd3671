#pragma once

#include <functional>

class QTextBlock;
class QTextDocument;

namespace phones {

// Hands visit every paragraph of the document in the order a reader meets it: the body's from
// top to bottom, a table's cell by cell along each row (a merged cell once), a nested table or a
// frame where it stands. The empty blocks Qt keeps on its own beside a table are no paragraphs.
// Stops at the first paragraph for which visit returns false.
void forEachParagraph(const QTextDocument& document,
                      const std::function<bool(const QTextBlock&)>& visit);

} // namespace phones
