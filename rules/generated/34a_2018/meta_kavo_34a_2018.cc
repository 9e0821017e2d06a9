#include "rules/generated/34a_2018/meta_kavo_34a_2018.h"

#include "rules/generated/34a_2018/tabellen_kavo_34a_2018.h"

namespace kavo_34a_2018 {

Meta_kavo_34a_2018::Meta_kavo_34a_2018()
    : app_(kKopf, kFeldTabellen, kRegelTabellen, kContainerTabelle, nullptr) {
  app_.setXMLWriter(nullptr);
  app_.setXMLReader(nullptr);
  app_.setAdditivPflichtfeld(
      erzeugeAdditivPflichtfelder(&app_.getMetaDataValidierung()));
  app_.getMetaDataValidierung().setTabelle(erlaubteZeichen());
}

Meta_kavo_34a_2018* Meta_kavo_34a_2018::instanz() {
  static Meta_kavo_34a_2018 meta;
  return &meta;
}

}  // namespace kavo_34a_2018
