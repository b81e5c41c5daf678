#pragma once

#include <QString>

// One catalog possession as a flat record, read by CatalogLookups::LoadPossessions; used by the model, the
// possessions page, the writers and the XML export. A record that holds no possession has Code -1 and every other
// field empty or 0.
struct PossessionRecord {
    int Code = -1;
    QString Name;
    QString TechLevel;
    QString LegalityClass;
    double Cost = 0; // currency
    QString CostPerShot;
    double Weight = 0;
    int PD = 0;
    int PDvsImpaling = 0;
    int DR = 0;
    int DRvsImpaling = 0;
    QString DmgType;
    int ParryModifier = 0; // the catalog text read as a 16-bit integer, 0 when it is none
    QString SnapShot;
    QString Reach;
    QString Accuracy;
    QString HalfDamage;
    QString MaxRange;
    QString RateOfFire;
    QString Shots;
    QString MinimumStrengthRequired;
    QString RecoilPenalty;
    QString Covers;
    int RelatedSkillCode = 0;
    QString RelatedSkillName;
    int ThrowingSkillCode = 0;
    QString ThrowingSkillName;
    QString Description;
    QString SourcesText;
    int ItemType = 0;
    int Category = 0;
    QString CategoryName;
    QString MALF;

    bool operator==(const PossessionRecord&) const = default;
};
