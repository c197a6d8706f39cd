// The strategy guide: a full-screen page of help texts from the static table "gl.xml",
// one section per element under the root (its "type" the section number, its "typeName"
// the heading), one entry per element under a section ("titleName" a text or an icon
// code, "desc" the rich-text body).
#pragma once

#include <string>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/Layer.h"

class TiXmlElement;
class StrategyLayer;

class StrategyCell : public engine::Layer {
public:
    static StrategyCell* create();
    // Lays out section `index` below the layer's previous section.
    bool initStrategyCell(int index, StrategyLayer* layer);
    // The node of an entry title: an icon for the codes, else the text.
    static engine::Node* getCellTitle(const std::string& titleName);

    engine::Sprite* getSeparator() const { return separator_; }
    int entryCount() const { return entries_; }
    // The last entry text's y and height (the separator's when the section is empty).
    float lastY() const { return lastY_; }
    float lastHeight() const { return lastH_; }

    const char* typeName() const override { return "StrategyCell"; }

private:
    engine::Sprite* separator_ = nullptr;
    int entries_ = 0;
    float lastY_ = 0;
    float lastH_ = 0;
};

class StrategyLayer : public KTLayer {
public:
    static StrategyLayer* create();
    ~StrategyLayer() override;
    bool init() override;

    MyScrollView* getPage() const { return page_; }
    engine::Array* getCells() const { return cells_; }
    int sectionsBuilt() const { return built_; }

    const char* typeName() const override { return "StrategyLayer"; }

private:
    friend class StrategyCell;
    engine::RefPtr<engine::Array> cells_;
    MyScrollView* page_ = nullptr;
    TiXmlElement* current_ = nullptr;
    int built_ = 0;
};
