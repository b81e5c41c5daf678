#pragma once

class TPC;
struct PrintOptions;

// The Word Processor tab's Print, Preview and Save: fills the base document of the chosen kind (BaseDocumentFN for a
// Word document, BaseWPDocumentFN for OpenDocument text) with the character, asks where to save the new document,
// writes it and opens it with the desktop's program for it. A missing or unreadable base document, or a failed
// write, is reported and leaves nothing behind.
void PrintToWordProcessor(TPC& pc, const PrintOptions& options);
