/*
 * Both helpers test Annotate first, so FormatText runs only while annotating; otherwise a call
 * does nothing.
 */
#include "model/Annotation.h"

#include "datastore/text/NumberFormat.h"
#include "model/TPC.h"

void AddAnnotation(TPC& pc, const QString& line) {
    if (pc.Annotate)
        pc.Breakdown.append(line);
}

void AddAnnotationFormat(TPC& pc, const QString& format, std::initializer_list<QVariant> args) {
    if (pc.Annotate)
        pc.Breakdown.append(FormatText(format, args));
}
