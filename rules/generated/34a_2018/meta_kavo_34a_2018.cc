/*
 * Builds the form's meta model from its tables and hands out one shared instance. The embedded
 * model must exist first, since the mandatory-field rows and the sorter are created from its
 * validation part.
 */
#include "rules/generated/34a_2018/meta_kavo_34a_2018.h"

#include <memory>

#include "rules/generated/34a_2018/tabellen_kavo_34a_2018.h"
#include "rules/runtime/engine/standard_sorter.h"

namespace kavo_34a_2018 {

Meta_kavo_34a_2018::Meta_kavo_34a_2018()
    : app_(kHeader, kFieldTables, kRuleTables, kContainerTabelle, nullptr) {
  app_.setXMLWriter(nullptr);
  app_.setXMLReader(nullptr);
  app_.setAdditivPflichtfeld(
      erzeugeAdditivPflichtfelder(&app_.getMetaDataValidierung()));
  app_.getMetaDataValidierung().setTabelle(erlaubteZeichen());
  // The sorter receives an address inside app_.
  app_.setSorter(std::make_unique<velkarrules_46_0::StandardSorter>(
      &app_.getMetaDataValidierung()));
}

Meta_kavo_34a_2018* Meta_kavo_34a_2018::instanz() {
  static Meta_kavo_34a_2018 meta;
  return &meta;
}

}  // namespace kavo_34a_2018
