#pragma once

#include "exchange/CatalogRowsExport.h"

#include <QString>
#include <QStringList>

class Database;
class ProgressSink;

// Writes a book package: the advantages, skills and possessions the chosen source books list, with their whole
// source links, what they refer to, their categories and sources, and the group tables of the kinds exported.
class BookPackageExport {
public:
    // The advantages, skills and possessions linked to any of the chosen source codes, read from the live link
    // tables in their stored order, each code once.
    static void CollectBookItemCodes(const Database& live, const QStringList& sourceCodes,
                                     CatalogRowsExport::Codes& codes);
    // Raises a DatabaseError or PackageError and writes no package when anything fails.
    static void ExportBooks(Database& live, const QStringList& sourceCodes, const QString& packagePath,
                            ProgressSink& progress);
};
