/*
 * Searches from the outside in and stops at the first format found: frames, then each block, then
 * the block's fragments.
 */
#include "editor/commands/Formatting.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

bool hasFormatting(const QTextDocument& document) {
    // A table is a child frame of the root frame.
    if (!document.rootFrame()->childFrames().isEmpty())
        return true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.textList() || !block.blockFormat().properties().isEmpty() ||
            !block.charFormat().properties().isEmpty())
            return true;
        // Formats on part of a paragraph show only on its fragments.
        for (QTextBlock::iterator part = block.begin(); !part.atEnd(); ++part)
            if (!part.fragment().charFormat().properties().isEmpty())
                return true;
    }
    return false;
}
