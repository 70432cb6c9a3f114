/*
 * Marks nodes as canvas roots, whether the Canvas is added directly or through MakeCanvas.
 */
#include "runtime/ui/Canvas.h"

#include "runtime/core/Node.h"

namespace rt {

void Canvas::Awake() {
    node().SetCanvasRoot(true);
}

Node& MakeCanvas(Node& parent, const std::string& name, int sortOrder) {
    Node& n = parent.AddUIChild(name);
    n.SetCanvasRoot(true);
    n.Add<Canvas>(sortOrder);
    return n;
}

}  // namespace rt
