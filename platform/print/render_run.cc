#include "platform/print/render_run.h"

#include <charconv>
#include <utility>

#include "platform/print/output_file.h"
#include "platform/print/text_expansion.h"

namespace kavo::host::print {
namespace {

using print2::FormatState;
using print2::ObjectPtr;

// The template element of the whole print, for onStart and onEnd.
struct RootTemplate : print2::FormatTemplate {
  const std::string& getName() const override {
    static const std::string name = "kavoprint";
    return name;
  }
};

void setTemplateVariables(VariableStore& store, const VariableList& variables) {
  for (const auto& [name, value] : variables) {
    store.setTemplateVariable(name, value);
  }
}

// Whether page `page` of `count` lies in the range text: "N", "N-", "N-M",
// "L" (the last page) or "leere" (a page without run data); texts of
// another form cover every page.
bool inRange(const std::string& range, int32_t page, int32_t count,
             bool hasRunData) {
  if (range.empty()) return true;
  if (range == "L") return page == count;
  if (range == "leere") return !hasRunData;
  int32_t first = 0;
  const char* begin = range.data();
  const char* end = begin + range.size();
  const auto [next, error] = std::from_chars(begin, end, first);
  if (error != std::errc()) return true;
  if (next == end) return page == first;
  if (*next != '-') return true;
  if (next + 1 == end) return page >= first;
  int32_t last = 0;
  const auto [tail, error2] = std::from_chars(next + 1, end, last);
  if (error2 != std::errc() || tail != end) return true;
  return page >= first && page <= last;
}

}  // namespace

RenderRun::RenderRun(const PrintTemplate& templ,
                     const print2::ObjectFactory& builtIns,
                     const print2::ObjectFactory& classes,
                     print2::IPrintDaten& data, const PrintEngineOptions& options)
    : template_(templ),
      builtIns_(builtIns),
      classes_(classes),
      data_(data),
      options_(options),
      index_(data),
      service_(new DataSetService(data, index_)) {
  state_.addService(print2::DataSetServiceKavoDataImpl::getDataSetServiceName(),
                    service_);
}

RenderRun::~RenderRun() = default;

ObjectPtr<print2::BaseObject> RenderRun::create(const std::string& className) const {
  ObjectPtr<print2::BaseObject> object = builtIns_.createObject(className);
  return object != nullptr ? object : classes_.createObject(className);
}

bool RenderRun::createObjects(std::string& error) {
  for (const auto& [id, vorlage] : template_.vorlagen()) {
    std::vector<const TemplateNode*> layouts;
    if (vorlage.layout != nullptr) layouts.push_back(vorlage.layout);
    for (const Alternative& alternative : vorlage.alternatives) {
      auto condition =
          boost::dynamic_pointer_cast<print2::FormatConditionalAssignmentPredicate>(
              create(alternative.conditionClass));
      if (condition == nullptr) {
        error = "Bedingung '" + alternative.conditionClass +
                "' ist nicht verfuegbar";
        return false;
      }
      condition->setParameters(alternative.parameters);
      conditions_[&alternative] = condition;
      if (alternative.layout != nullptr) layouts.push_back(alternative.layout);
    }
    for (const TemplateNode* layout : layouts) {
      for (const TemplateNode& element : layout->children) {
        const std::string& className = *template_.layoutClass(element.name);
        auto object = boost::dynamic_pointer_cast<LayoutElement>(create(className));
        if (object == nullptr) {
          error = "Layoutklasse '" + className + "' ist nicht verfuegbar";
          return false;
        }
        object->configure(element);
        layouts_[&element] = object;
      }
    }
  }
  return true;
}

bool RenderRun::createAttendants(std::string& error) {
  const std::vector<Configuration>& configurations = template_.configurations();
  if (configurations.empty()) return true;
  const std::string wanted = options_.betriebsmodus == 1 ? "server" : "swhersteller";
  const Configuration* chosen = &configurations.front();
  for (const Configuration& configuration : configurations) {
    if (configuration.clients == wanted) chosen = &configuration;
  }
  const Component* renderer = nullptr;
  for (const Component& component : chosen->components) {
    if (component.className == "FormatTemplateRendererIndexed") renderer = &component;
  }
  if (renderer == nullptr) return true;
  std::string names;
  for (const auto& [name, value] : renderer->variables) {
    if (name == "benutzeKomponenten") names = value;
  }
  std::vector<std::string> used;
  print2::PrintUtil_splitStringX(names, ",", used);
  for (const std::string& name : used) {
    const Component* component = nullptr;
    for (const Component& candidate : chosen->components) {
      if (candidate.name == name) component = &candidate;
    }
    auto attendant = component == nullptr
                         ? nullptr
                         : boost::dynamic_pointer_cast<print2::IteratorAttendant>(
                               create(component->className));
    if (attendant == nullptr) {
      error = "Komponente '" + name + "' ist nicht verfuegbar";
      return false;
    }
    attendant->setComponentName(name);
    for (const auto& [variable, value] : component->variables) {
      attendant->setConfigVariable(variable, value);
    }
    attendants_.push_back(attendant);
  }
  return true;
}

void RenderRun::setGlobals() {
  VariableStore& global = state_.global();
  global.setStringVariable("kavo.betriebsmodus",
                           std::to_string(options_.betriebsmodus));
  global.setIntVariable(print2::getKAVOPRINT2_CONTEXT_PRINT_MODE(),
                        options_.druckmodus);
  global.setStringVariable("kavo.print.kavoPrintVersion", options_.version);
  setTemplateVariables(global, template_.globals());
}

void RenderRun::fixate() {
  if (fixation_ == nullptr) return;
  print2::SimplyTypedMap fixationVariables;
  for (const auto& [name, value] : template_.fixationVariables()) {
    fixationVariables.setStringVariable(name, value);
  }
  print2::SimplyTypedMap exportMap;
  fixation_->fixiere(state_, template_.exportVariables(), fixationVariables,
                     exportMap);
  for (const auto& [name, value] : exportMap.entries()) {
    state_.global().setStringVariable(name, value);
  }
}

std::string RenderRun::text(const std::string& variableName) {
  std::string printed = toWinAnsi(variableText(state_.current(), variableName));
  if (page_ != nullptr) printed = resolveDeferred(printed, state_.global());
  return printed;
}

bool RenderRun::onPrintedPage(const std::string& range) {
  if (page_ == nullptr) return true;
  const std::string& used = range.empty()
                                ? variableText(state_.current(), "druckbereich")
                                : range;
  return inRange(used, pageNumber_, static_cast<int32_t>(flow_->pages().size()),
                 page_->hasRunData);
}

void RenderRun::renderVorlage(const std::string& id, const Instance* instance) {
  const FormatVorlage* vorlage = template_.vorlage(id);
  if (vorlage == nullptr) return;
  const TemplateNode* layout = vorlage->layout;
  for (const Alternative& alternative : vorlage->alternatives) {
    if (conditions_.at(&alternative)->evaluate(state_, instance)) {
      layout = alternative.layout;
      break;
    }
  }
  if (layout == nullptr) return;
  for (const TemplateNode& element : layout->children) {
    layouts_.at(&element)->render(*this);
  }
}

bool RenderRun::printed(const FieldInstance& field) const {
  return !data_.isHidden(field.identifier);
}

std::set<int32_t> RenderRun::usbsOf(const RunNode& node) const {
  std::set<int32_t> usbs;
  for (const std::string& path : node.fieldPaths) {
    for (const FieldInstance* field : index_.instances(path)) {
      if (printed(*field)) usbs.insert(field->usb);
    }
  }
  return usbs;
}

std::set<int32_t> RenderRun::copiesOf(const RunNode& node, int32_t usb) const {
  std::set<int32_t> copies;
  for (const std::string& path : node.fieldPaths) {
    for (const FieldInstance* field : index_.instances(path)) {
      if (field->usb == usb && printed(*field)) copies.insert(field->copy());
    }
  }
  return copies;
}

std::set<int32_t> RenderRun::rowsOf(const RunNode& node, int32_t usb,
                                    int32_t copy) const {
  std::set<int32_t> rows;
  for (const std::string& path : node.fieldPaths) {
    for (const FieldInstance* field : index_.instances(path)) {
      if (field->usb == usb && field->copy() == copy && printed(*field)) {
        rows.insert(field->row());
      }
    }
  }
  return rows;
}

void RenderRun::walk(const RunNode& node) {
  switch (node.kind) {
    case RunNode::kUntersachbereich:
      walkUntersachbereich(node);
      break;
    case RunNode::kVordruck:
      for (int32_t usb : usbsOf(node)) walkVordruck(node, usb);
      break;
    case RunNode::kVorlagentrigger: {
      ContextScope scope(state_);
      Instance instance(node);
      for (auto& a : attendants_) a->onVorlagentriggerStart(state_, instance);
      renderVorlage(node.vorlageRef, &instance);
      for (auto& a : attendants_) a->onVorlagentriggerEnd(state_, instance);
      break;
    }
    default:
      break;
  }
}

void RenderRun::walkUntersachbereich(const RunNode& node) {
  for (int32_t usb : usbsOf(node)) {
    ContextScope scope(state_);
    Instance instance(node);
    for (auto& a : attendants_) a->onUntersachbereichStart(state_, instance, usb);
    renderVorlage(node.vorlageRef, &instance);
    for (const RunNode& child : node.children) walkVordruck(child, usb);
    for (auto& a : attendants_) a->onUntersachbereichEnd(state_, instance, usb);
  }
}

void RenderRun::walkVordruck(const RunNode& node, int32_t usb) {
  for (int32_t copy : copiesOf(node, usb)) {
    ContextScope scope(state_);
    Instance instance(node);
    for (auto& a : attendants_) a->onVordruckStart(state_, instance, copy);
    renderVorlage(node.vorlageRef, &instance);
    for (const RunNode& child : node.children) walkBlock(child, usb, copy);
    for (auto& a : attendants_) a->onVordruckEnd(state_, instance, copy);
  }
}

void RenderRun::walkBlock(const RunNode& node, int32_t usb, int32_t copy) {
  if (rowsOf(node, usb, copy).empty()) return;
  ContextScope scope(state_);
  Instance instance(node);
  for (auto& a : attendants_) a->onBlockStart(state_, instance);
  renderVorlage(node.vorlageRef, &instance);
  for (const RunNode& child : node.children) {
    switch (child.kind) {
      case RunNode::kStatischerInhalt:
        walkHeading(child);
        break;
      case RunNode::kFeld:
        walkField(child, usb, copy, 0);
        break;
      case RunNode::kMzi:
        walkMzi(child, usb, copy);
        break;
      case RunNode::kBlock:
        walkBlock(child, usb, copy);
        break;
      default:
        break;
    }
  }
  for (auto& a : attendants_) a->onBlockEnd(state_, instance);
}

void RenderRun::walkHeading(const RunNode& node) {
  ContextScope scope(state_);
  setTemplateVariables(scope.store(), node.variables);
  Instance instance(node);
  for (auto& a : attendants_) a->onStatischerInhaltStart(state_, instance);
  renderVorlage(node.vorlageRef, &instance);
  for (auto& a : attendants_) a->onStatischerInhaltEnd(state_, instance);
}

void RenderRun::walkMzi(const RunNode& node, int32_t usb, int32_t copy) {
  const std::set<int32_t> rows = rowsOf(node, usb, copy);
  if (rows.empty()) return;
  ContextScope group(state_);
  Instance instance(node);
  for (auto& a : attendants_) a->onMziBereichStart(state_, instance);
  for (int32_t row : rows) {
    ContextScope scope(state_);
    for (auto& a : attendants_) a->onMziStart(state_, instance, row);
    renderVorlage(node.vorlageRef, &instance);
    for (const RunNode& child : node.children) walkField(child, usb, copy, row);
    for (auto& a : attendants_) a->onMziEnd(state_, instance, row);
  }
  for (auto& a : attendants_) a->onMziBereichEnd(state_, instance);
}

void RenderRun::walkField(const RunNode& node, int32_t usb, int32_t copy,
                          int32_t row) {
  for (const FieldInstance* field : index_.instances(node.name)) {
    if (field->usb != usb || field->copy() != copy ||
        (row > 0 && field->row() != row) || !printed(*field)) {
      continue;
    }
    ContextScope scope(state_);
    setTemplateVariables(scope.store(), node.variables);
    ObjectPtr<print2::DataItemDataField> item = makeDataField(data_, *field, row);
    service_->setCurrentField(item);
    Instance instance(node);
    for (auto& a : attendants_) a->onFieldStart(state_, instance, *item);
    renderVorlage(node.vorlageRef, &instance);
    for (auto& a : attendants_) a->onFieldEnd(state_, instance, *item);
    service_->setCurrentField(nullptr);
  }
}

void RenderRun::pageOutputs() {
  std::vector<PageContent>& pages = flow_->pages();
  const std::string count = std::to_string(pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    pageNumber_ = static_cast<int32_t>(i + 1);
    page_ = &pages[i];
    state_.global().setStringVariable("haru.seitennummer",
                                      std::to_string(pageNumber_));
    state_.global().setStringVariable("haru.seitengesamt", count);
    for (TextItem& item : page_->texts) {
      item.text = resolveDeferred(item.text, state_.global());
    }
    for (const PageOutput& output : template_.pageOutputs()) {
      ContextScope scope(state_);
      setTemplateVariables(scope.store(), output.variables);
      renderVorlage(output.vorlageRef, nullptr);
    }
  }
  page_ = nullptr;
}

void RenderRun::draw(PdfDocument& document) {
  for (const PageContent& page : flow_->pages()) {
    HPDF_Page target = document.addPage();
    for (const LineItem& line : page.lines) {
      document.addLine(target, line.x1, line.y1, line.x2, line.y2, line.width);
    }
    document.strokeLines(target);
    // Turned texts (marks across the page) lie beneath the others.
    for (const bool turned : {true, false}) {
      document.beginTexts(target);
      for (const TextItem& text : page.texts) {
        if ((text.angle != 0) != turned) continue;
        document.drawText(target, text.x, text.y, text.text, text.size,
                          text.bold, text.color, text.angle);
      }
      document.endTexts(target);
    }
  }
}

int32_t RenderRun::execute(std::string& pdf, std::string& fileName,
                           std::string& error) {
  if (!createObjects(error) || !createAttendants(error)) {
    return print2::kPrintClassUnavailable;
  }
  if (!template_.fixationClass().empty()) {
    fixation_ = boost::dynamic_pointer_cast<print2::FormatFixationExternalClass>(
        create(template_.fixationClass()));
    if (fixation_ == nullptr) {
      error = "Fixierungsklasse '" + template_.fixationClass() +
              "' ist nicht verfuegbar";
      return print2::kPrintClassUnavailable;
    }
  }
  document_ = std::make_unique<PdfDocument>();
  if (document_->failed()) {
    error = "PDF-Dokument kann nicht angelegt werden: " + document_->errorText();
    return print2::kPrintPdfFailed;
  }
  Margins margins;
  for (const PageOutput& output : template_.pageOutputs()) {
    const FormatVorlage* vorlage = template_.vorlage(output.vorlageRef);
    if (vorlage->layout == nullptr) continue;
    for (const TemplateNode& element : vorlage->layout->children) {
      layouts_.at(&element)->setup(margins);
    }
  }
  const RootTemplate root;
  const Instance rootInstance(root);
  flow_ = std::make_unique<PageFlow>(
      *document_, margins,
      [this](int page) {
        for (auto& a : attendants_) a->onPageStart(state_, page);
      },
      [this](int page) {
        for (auto& a : attendants_) a->onPageEnd(state_, page);
      });

  setGlobals();
  fixate();
  for (auto& a : attendants_) a->onStart(state_, rootInstance);
  for (auto& a : attendants_) a->onLaufdatenStart(state_, rootInstance);
  for (const RunNode& node : template_.runData()) walk(node);
  for (auto& a : attendants_) a->onLaufdatenEnd(state_, rootInstance);
  flow_->finish();
  for (auto& a : attendants_) a->onEnd(state_, rootInstance);
  if (fixation_ != nullptr) fixation_->finishFixation(state_);

  // The block's name, or when it has none the one the fixation exported.
  std::string configured = data_.getPdfFileName();
  if (configured.empty()) {
    configured = variableText(state_.global(), "kavoprint.output.filename");
  }
  fileName = safeFileName(configured);
  if (fileName.empty()) {
    error = "Kein zulaessiger PDF-Dateiname: '" + configured + "'";
    return print2::kPrintFileNameRefused;
  }

  pageOutputs();
  draw(*document_);
  if (!document_->save(pdf)) {
    error = "PDF kann nicht erzeugt werden: " + document_->errorText();
    return print2::kPrintPdfFailed;
  }
  return print2::kPrintOk;
}

}  // namespace kavo::host::print
