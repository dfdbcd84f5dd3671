#pragma once

#include "base_reading/reading/BaseReading.h"

#include <QString>

#include <optional>

struct BaseContents;

// Where a load stopped on a failing line: the item it was reading, and its line, counted from 1.
struct BaseLoadStop {
    BaseStep step{BaseItem::TopicCount};
    int line = 0;
};

// The folder of a base file, up to and including its last separator; empty when it has none.
QString baseFolderOf(const QString& baseFile);

// The picture that goes with a question file name: the name without its last four characters,
// followed by ".bmp".
QString pictureNameFor(const QString& questionName);

// Reads the question base file into `into`, looking the question files and their pictures up in
// folder (which ends with a separator). Every value is stored as soon as it is read; a failing
// line stops the load and leaves what was stored before it. The observer, when given, is told
// every item as it is read, after it has been stored.
void loadBase(const QString& file, const QString& folder, BaseContents& into,
              BaseReadObserver* observer = nullptr);

// As above, and records in stop where a failing line stopped the load before the failure passes
// on, so that the caller can name the line without reading the file again. stop stays empty when
// the load reads to the end or the file cannot be opened.
void loadBase(const QString& file, const QString& folder, BaseContents& into,
              std::optional<BaseLoadStop>& stop);
