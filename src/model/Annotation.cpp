#include "model/Annotation.h"

#include "model/TPC.h"

void Annotation::Add(TPC& pc, const QString& line) {
    if (pc.Annotate)
        pc.Breakdown.append(line);
}
