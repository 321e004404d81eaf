/*
 * Walks the canvases back to front and their elements depth first, filling the draw list, the
 * raycast targets and the button list in one go. Run collects and sorts the root canvases, then
 * VisitElement and VisitChildren call each other down the tree, handing on the layout and the
 * inherited group state. Raycast reads the targets left by the last Run, so it answers for that
 * moment only.
 */
#include "platform/ui/UiLayoutPass.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiProjection.h"

namespace {

// Farther world canvases come first so that nearer ones cover them. The serial settles remaining
// ties, which std::sort would otherwise leave in no fixed order.
bool DrawsBefore(const Canvas* a, float depthA, const Canvas* b, float depthB) {
  bool worldA = a->renderMode() == Canvas::RenderMode::WorldSpace;
  bool worldB = b->renderMode() == Canvas::RenderMode::WorldSpace;
  if (worldA != worldB) return worldA;
  if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
  if (worldA && depthA != depthB) return depthA > depthB;
  return a->serial() < b->serial();
}

}  // namespace

void UiLayoutPass::Run(UiDrawList* drawList) {
  _canvases.clear();
  _targets.clear();
  _buttons.clear();

  UiProjection mainProjection;
  const Camera* mainCamera = Camera::main();
  // Projected once here and shared by the world canvases that use the main camera.
  bool hasMain = UiProjection::FromCamera(mainCamera, &mainProjection);

  for (Canvas* canvas : Canvas::enabledCanvases()) {
    if (!canvas->isRootCanvas()) continue;
    CanvasEntry entry{canvas, {}, 0.0f};
    const UiProjection* projection = nullptr;
    UiProjection own;
    if (canvas->renderMode() == Canvas::RenderMode::WorldSpace) {
      const Camera* camera = canvas->worldCamera();
      if (camera == mainCamera && hasMain) {
        projection = &mainProjection;
      } else if (UiProjection::FromCamera(camera, &own)) {
        projection = &own;
      }
    }
    // The projection stays null for screen canvases. A canvas that cannot be laid out is dropped
    // with its whole tree.
    if (canvas->ComputeRootLayout(projection, &entry.layout, &entry.depth)) _canvases.push_back(entry);
  }
  std::sort(_canvases.begin(), _canvases.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
    return DrawsBefore(a.canvas, a.depth, b.canvas, b.depth);
  });

  for (const CanvasEntry& entry : _canvases) {
    const GraphicRaycaster* raycaster = entry.canvas->GetComponent<GraphicRaycaster>();
    Inherited inherited;
    // Without a raycaster the canvas still draws but takes no input.
    inherited.raycasts = raycaster && raycaster->enabled();
    if (const RectTransform* rect = entry.canvas->GetComponent<RectTransform>())
      VisitElement(rect, entry.layout, inherited, drawList);
  }
}

// `inherited` is a copy: changes made here reach the descendants but not the siblings.
void UiLayoutPass::VisitElement(const RectTransform* rect, const UiLayout& layout, Inherited inherited,
                                UiDrawList* drawList) {
  GameObject* object = rect->gameObject();
  const RectTransform::Parts& parts = rect->parts();

  if (parts.canvas && !parts.canvas->isRootCanvas()) {
    // A disabled nested canvas hides its whole subtree.
    if (!parts.canvas->enabled()) return;
    // A nested canvas's own raycaster replaces the inherited setting, so it can also turn input
    // back on.
    if (parts.raycaster) inherited.raycasts = parts.raycaster->enabled();
  }
  if (parts.group && parts.group->enabled()) {
    // Two nested groups at 0.5 leave an alpha of 0.25.
    inherited.alpha *= parts.group->alpha();
    inherited.interactable = inherited.interactable && parts.group->interactable();
    inherited.blocksRaycasts = inherited.blocksRaycasts && parts.group->blocksRaycasts();
  }
  if (parts.button) {
    // Comes before the graphics loop because DrawColor multiplies the tint in.
    parts.button->ApplyTint(inherited.interactable);
    if (inherited.raycasts && inherited.blocksRaycasts) _buttons.push_back({parts.button, layout});
  }

  for (int i = 0; i < parts.graphicCount; ++i) {
    const Graphic* graphic = parts.graphics[i];
    if (!graphic->enabled()) continue;
    // A fully transparent graphic adds no command, yet can still become a target below.
    if (drawList && graphic->DrawColor(inherited.alpha).a > 0.0f) graphic->AppendTo(*drawList, layout, inherited.alpha);
    if (graphic->raycastTarget() && inherited.blocksRaycasts && inherited.raycasts)
      _targets.push_back({object, layout});
  }
  // Children follow the element's own graphics, so they draw over them and win the raycast.
  VisitChildren(object->transform(), layout, inherited, drawList);
}

void UiLayoutPass::VisitChildren(Transform* parent, const UiLayout& layout, const Inherited& inherited,
                                 UiDrawList* drawList) {
  const auto& children = parent->children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    GameObject* child = children[i]->gameObject();
    if (!child->activeInHierarchy()) continue;
    const RectTransform* rect = child->GetComponent<RectTransform>();
    // A child without a rectangle ends its branch: descendants that have one are not visited
    // either.
    if (!rect) continue;
    VisitElement(rect, rect->LayoutIn(layout), inherited, drawList);
  }
}

GameObject* UiLayoutPass::Raycast(Vector2 screen) const {
  // Searches from the last drawn to the first. With 3 targets i runs 2, 1, 0; with none the body
  // is skipped and the unsigned index is not used.
  for (std::size_t i = _targets.size(); i-- > 0;)
    if (_targets[i].layout.Contains(screen)) return _targets[i].object;
  return nullptr;
}
