// A node that shows its children only inside (or, inverted, outside) the shape of its
// stencil. Headless, nothing is masked: the node records each clipped visit (the stencil's
// box in world space, the threshold, the inversion and the children drawn) and answers
// whether a world point would be shown, for hit tests.
//
// The stencil is not a child: it is placed in the clipping node's own space, enters and
// exits with the node and is visited before the children. Without a stencil the children
// are drawn unclipped.
#pragma once

#include <vector>

#include "engine/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create(Node* stencil = nullptr);

    Node* getStencil() const { return stencil_; }
    void setStencil(Node* stencil);
    // Pixels of the stencil with an alpha above the threshold count as inside (1 = the
    // whole shape, as drawn without an alpha test). Clamped to [0, 1].
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold);
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }

    // The stencil's box in world space (its drawn shapes for a draw node of no size).
    Rect stencilWorldBox() const;
    // Whether the point (world space) would be shown for a child under this node.
    bool showsWorldPoint(const Vec2& world) const;

    struct ClipRecord {
        Rect stencilBox;
        float alphaThreshold;
        bool inverted;
        size_t childrenDrawn;  // visible children visited inside the clip
    };
    // One entry per visit that clipped (visits without a stencil are not clipped).
    const std::vector<ClipRecord>& clipHistory() const { return clips_; }
    void clearClipHistory() { clips_.clear(); }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit() override;

    const char* typeName() const override { return "ClippingNode"; }
    std::string describe() const override;

private:
    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1.f;
    bool inverted_ = false;
    std::vector<ClipRecord> clips_;
};

}  // namespace engine
