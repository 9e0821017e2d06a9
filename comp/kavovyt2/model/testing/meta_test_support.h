/*
 * Answers meta model queries from property maps that a test fills through addFeld and
 * addContainer. The model owns the entities and hands out references, so a test can still change
 * an entity's properties after adding it. Field queries go through an index by path and short
 * name, and other keys fall back to the model's own properties. Typed getters that have no fake
 * answer throw, which makes a test fail as soon as the code under test starts to rely on one.
 */
#ifndef KAVO_COMP_KAVOVYT2_MODEL_TESTING_META_TEST_SUPPORT_H_
#define KAVO_COMP_KAVOVYT2_MODEL_TESTING_META_TEST_SUPPORT_H_

// A small meta model for tests of the tax-case model, its readers and its
// writer: fields and containers with just the properties these read.

#include <boost/any.hpp>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/runtime/meta/meta_container.h"
#include "rules/runtime/meta/meta_datenart_vz_app.h"
#include "rules/runtime/meta/meta_feld.h"

namespace kavo::vyt2::testing {

// Gives the field, the container and the model the same property storage, while each derives from
// its own interface.
template <typename Interface>
class FakeMetaEntity : public Interface {
 public:
  const velkarrules_46_0::MetaSchluessel& getSchluessel() const override {
    // Static because it is returned by reference and must outlive the call.
    static const velkarrules_46_0::MetaSchluessel none;
    return none;
  }
  const velkarrules_46_0::MetaEigenschaften& getProperties() const override {
    return properties;
  }
  const std::string& getName() const override { return name; }
  const boost::any& getWert(const std::string& key) const override {
    static const boost::any none;
    // A key that is not there yields the shared empty any, which metaProperty reports as null.
    const auto found = properties.find(key);
    return found == properties.end() ? none : found->second;
  }

  // Separate from the property "Name": addFeld and addContainer set the property and leave this
  // member empty.
  std::string name;
  velkarrules_46_0::MetaEigenschaften properties;
};

// Only the property lookups are answered; the typed reads and queries
// that the readers and the writer never make throw.
class FakeMetaFeld : public FakeMetaEntity<velkarrules_46_0::IMetaFeld> {
 public:
  const std::string& getSbKzZweiterCode(const std::vector<int32_t>&,
                                        const std::string&) const override {
    unused();
  }
  boost::any getWertParams(const std::string&,
                           const velkarrules_46_0::MetaParameter&) const override {
    unused();
  }
  const std::string& getSbKzErsterCode(const std::vector<int32_t>&,
                                       const std::string&) const override {
    unused();
  }
  std::string formatiereWert(const std::string&,
                             const velkarrules_46_0::DarstellungsInformation*,
                             bool,
                             velkarrules_46_0::IDefdatenSteuernummer*) const override {
    unused();
  }
  const std::string& getPfadName() const override { unused(); }
  const std::string& getUniqueName() const override { unused(); }
  int32_t getNummer() const override { unused(); }
  const std::vector<int32_t>& getMaxIndices() const override { unused(); }
  const velkarrules_46_0::IFormatDefinition* getFormatDefinition()
      const override {
    unused();
  }
  bool isPflichtfeld() const override { unused(); }
  bool isVordruckPflichtfeld() const override { unused(); }

 private:
  // Marked noreturn so that getters returning a reference or a value can call it without a return
  // statement of their own.
  [[noreturn]] static void unused() {
    throw std::logic_error("not asked of the fake meta model");
  }
};

class FakeMetaContainer
    : public FakeMetaEntity<velkarrules_46_0::IMetaContainer> {
 public:
  boost::any getWertParams(const std::string&,
                           const velkarrules_46_0::MetaParameter&) const override {
    unused();
  }
  const std::string& getPfadName() const override { unused(); }
  const std::vector<int32_t>& getMaxIndices() const override { unused(); }
  const velkarrules_46_0::MetaFeldListe& getFelder() const override {
    unused();
  }
  const velkarrules_46_0::MetaContainerListe& getUnterContainer()
      const override {
    unused();
  }
  const velkarrules_46_0::MetaFeldListe& getIndexFelder() const override {
    unused();
  }

 private:
  [[noreturn]] static void unused() {
    throw std::logic_error("not asked of the fake meta model");
  }
};

// Fields are found by path and by unique name (the last path segment).
class FakeMetaModel
    : public FakeMetaEntity<velkarrules_46_0::IMetaDatenartVZApp> {
 public:
  // A field with "Name", "UniqueName", "PfadName", "FormatKennzeichen" and
  // "TransientField"; its properties may be changed through the result.
  FakeMetaFeld& addFeld(const std::string& path,
                        const std::string& formatKennzeichen = "C",
                        bool transient = false) {
    auto field = std::make_unique<FakeMetaFeld>();
    // "/Vorsatzdat/Vorsatzdaten/StNr" gives "StNr". Without a slash, rfind returns npos, and npos
    // + 1 wraps to 0, so the whole path is the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    field->properties["Name"] = name;
    field->properties["UniqueName"] = name;
    field->properties["PfadName"] = path;
    field->properties["FormatKennzeichen"] = formatKennzeichen;
    field->properties["TransientField"] = transient;
    // Taken before the move below empties `field`; moving the unique_ptr leaves the object itself
    // where it is.
    FakeMetaFeld& added = *field;
    byName_[path] = &added;
    // When two fields end in the same segment, the later one takes over the short name; both stay
    // reachable by path.
    byName_[name] = &added;
    fields_.push_back(std::move(field));
    return added;
  }

  // A top-level container named `name`, appended to "ContainerListe".
  FakeMetaContainer& addContainer(const std::string& name) {
    auto container = std::make_unique<FakeMetaContainer>();
    container->properties["Name"] = name;
    containerList_.push_back(container.get());
    // The any holds its own copy of the list, so it has to be assigned anew after each container.
    properties["ContainerListe"] = containerList_;
    containers_.push_back(std::move(container));
    return *containers_.back();
  }

  boost::any getWertParams(
      const std::string& key,
      const velkarrules_46_0::MetaParameter& params) const override {
    // Other keys ignore the parameters. "MetaContainer", for one, gives an empty answer unless the
    // model has a property of that name, and findMetaContainer then returns null.
    if (key != "MetaFeld") return getWert(key);
    if (params.size() != 1) {
      throw std::runtime_error("Anzahl der Parameter muss 1 sein");
    }
    const auto found = byName_.find(boost::any_cast<std::string>(params[0]));
    // Cast to the very pointer type findMetaFeld asks for, since an any holding a FakeMetaFeld
    // pointer would make its any_cast throw. For an unknown name the any is not empty but holds a
    // null pointer, which comes out as null all the same.
    return static_cast<const velkarrules_46_0::IMetaFeld*>(
        found == byName_.end() ? nullptr : found->second);
  }
  bool isGenerated() const override { return false; }

 private:
  // Held by unique_ptr so that the addresses in `byName_` stay valid when the vector grows or the
  // model is moved.
  std::vector<std::unique_ptr<FakeMetaFeld>> fields_;
  std::vector<std::unique_ptr<FakeMetaContainer>> containers_;
  velkarrules_46_0::MetaContainerListe containerList_;
  std::map<std::string, const FakeMetaFeld*> byName_;
};

}  // namespace kavo::vyt2::testing

#endif  // KAVO_COMP_KAVOVYT2_MODEL_TESTING_META_TEST_SUPPORT_H_
