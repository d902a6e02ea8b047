#!/usr/bin/env python3
"""Writes the settings corner that every game scene places: assets/resources/SettingsCorner.json.
Its buttons' pictures are drawn under assets/art/app/SettingsCorner/ (python3 scripts/render_art.py
app); each shows an icon above its label.

The corner is its own canvas above the game's canvases. Folded, only the settings button shows in
the top-right corner (the wallet's coin counter holds the top-left one); unfolded, a row of buttons
fans out to the left (fold, "Map", the story opening, the melon map, rate us) and a column
downwards (music, language, privacy text, privacy
web page). It also holds the language panel and the domestic privacy text view, which its buttons
open. A scene places it with {"template": "SettingsCorner"} as a root object; "overrides" switch
off items the scene has no use for (e.g. "ButtonPackage/ToMapItem" in "Map").

Run it again after editing; do not edit the written files.
"""
import json
import os


ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources")

SPACE = 180  # between two slots
SIZE = 150   # a button's side
FONT = 30

# (object name, Chinese label, English label, picture, direction 0 row / 1 column, unfolded slot;
# the row's slots count leftwards from the corner)
ITEMS = [
    ("CancelItem", "收起", "Close", "btn_cancel", 0, -1),
    ("ToMapItem", "地图", "Map", "btn_map", 0, -2),
    ("StartItem", "故事", "Story", "btn_story", 0, -3),
    ("MelonItem", "选蜜瓜", "Melons", "btn_melon", 0, -4),
    ("Like", "点赞", "Like", "btn_like", 0, -5),
    ("MusicItem", "音乐", "Music", "music_on", 1, 1),
    ("LanguageItem", "语言", "Language", "btn_language", 1, 2),
    ("PrivacyItem", "隐私政策", "Privacy", "btn_privacy", 1, 3),
    ("PolicyWebItem", "隐私网页", "Web page", "btn_web", 1, 4),
]
WHITE = [1, 1, 1, 1]  # a picture shows its own colours
LABEL_COLOUR = [0.12, 0.1, 0.1, 1]


def rect(pos=(0, 0), size=(SIZE, SIZE), anchor=None, pivot=None):
    fields = {"anchoredPosition": list(pos), "sizeDelta": list(size)}
    if anchor:
        fields["anchorMin"], fields["anchorMax"] = list(anchor[0]), list(anchor[1])
    if pivot:
        fields["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": fields}


def stretch():
    return rect(size=(0, 0), anchor=((0, 0), (1, 1)))


def label(zh, en, font=FONT, colour=LABEL_COLOUR, size=(SIZE - 10, SIZE - 10), pos=(0, 0)):
    return {"name": "Label", "transform": rect(pos=pos, size=size),
            "components": [
                {"type": "MyLocalizationTextItem", "fields": {"englishValue": en, "chineseValue": zh}},
                {"type": "Text", "fields": {"text": zh, "fontSize": font, "alignment": 4,
                                            "raycastTarget": False, "color": colour}}]}


def button(name, zh, en, colour, id_=None, extra=(), size=(SIZE, SIZE), pos=(0, 0), image=None):
    img = {"color": colour}
    if image:
        img["sprite"] = {"resource": image}
    # A drawn button has its icon above a light band that holds the label.
    text = (label(zh, en, font=26, size=(SIZE - 10, 40), pos=(0, -SIZE / 2 + 26)) if image
            else label(zh, en))
    obj = {"name": name, "transform": rect(pos=pos, size=size),
           "components": [{"type": "Image", "fields": img}, {"type": "Button"},
                          {"type": "MyButtonSound"}] + list(extra),
           "children": [text]}
    if id_ is not None:
        obj["id"] = id_
    return obj


def item(name, zh, en, picture, direction, slot, id_, extra=()):
    folded = {"direction": direction, "index": 0, "isDisplay": False}
    unfolded = {"direction": direction, "index": slot, "isDisplay": True}
    b = button("Button", zh, en, WHITE, id_=id_, extra=extra,
               image="SettingsCorner/" + picture)
    return {"name": name, "transform": rect(),
            "components": [{"type": "ButtonItem", "fields": {"displayInfo1": folded,
                                                             "displayInfo2": unfolded}},
                           {"type": "CanvasGroup", "fields": {"alpha": 0, "blocksRaycasts": False}}],
            "children": [b]}


def corner():
    ids = {name: 100 + i for i, (name, *_rest) in enumerate(ITEMS)}
    items = []
    for name, zh, en, picture, direction, slot in ITEMS:
        extra = []
        if name == "MusicItem":
            extra = [{"type": "MusicBtnScript", "fields": {
                "btn": {"id": ids[name], "component": "Button"},
                "openSprite": {"resource": "SettingsCorner/music_on"},
                "closeSprite": {"resource": "SettingsCorner/music_off"}}}]
        elif name == "PrivacyItem":
            extra = [{"type": "YinSiViewOpenBtn"}]
        elif name == "PolicyWebItem":
            extra = [{"type": "PrivacyPolicyBtn"}]
        it = item(name, zh, en, picture, direction, slot, ids[name], extra)
        if name == "MusicItem":
            music = it["children"][0]["components"]
            # The music button plays its own click.
            music[:] = [c for c in music if c["type"] != "MyButtonSound"]
        items.append(it)
    setting = button("SettingBtn", "设置", "Settings", WHITE, id_=99,
                     image="SettingsCorner/btn_settings")

    package = {
        "name": "ButtonPackage",
        "transform": rect(pos=(-110, -110), size=(SIZE, SIZE), anchor=((1, 1), (1, 1))),
        "components": [
            {"type": "ButtonPackage", "fields": {
                "space": SPACE,
                "cancelBtn": {"id": ids["CancelItem"], "component": "Button"},
                "startBtn": {"id": ids["StartItem"], "component": "Button"},
                "mapBtn": {"id": ids["MelonItem"], "component": "Button"},
                "settingBtn": {"id": 99, "component": "Button"}}},
            {"type": "SceneChangeCtrl"},
            {"type": "ViewItemDisplay", "fields": {"HideAtStart": False}}],
        # The settings button last, so that it is drawn over the folded items.
        "children": items + [setting],
    }
    # The "Map" item's tap goes through the corner's own scene switch.
    to_map = items[[n for n, *_ in ITEMS].index("ToMapItem")]["children"][0]
    to_map["components"][1]["fields"] = {"onClick": [
        {"target": {"path": "SettingsCorner/ButtonPackage", "component": "SceneChangeCtrl"},
         "method": "ToScence", "arg": "Map"}]}

    language = {
        "name": "LanguagePanel",
        "transform": stretch(),
        "components": [{"type": "MyLanguageSelectPack", "fields": {
            "view": {"id": 200}, "showBtn": {"id": ids["LanguageItem"], "component": "Button"},
            "closeBtn": {"id": 203, "component": "Button"}}}],
        "children": [{
            "name": "View", "id": 200, "transform": stretch(),
            "components": [{"type": "Image", "fields": {"color": [0, 0, 0, 0.55]}}],
            "children": [{
                "name": "Panel", "transform": rect(size=(760, 420)),
                "components": [{"type": "Image", "fields": {
                    "color": WHITE, "sprite": {"resource": "Start/panel_small"}}}],
                "children": [
                    button("Chinese", "中文", "中文", [0.95, 0.6, 0.35, 1], id_=201, size=(280, 140),
                           pos=(-170, -20), extra=[{"type": "MyChangeLanguageButton",
                                                   "fields": {"languageType": 0}}]),
                    button("English", "English", "English", [0.35, 0.65, 0.9, 1], id_=202,
                           size=(280, 140), pos=(170, -20),
                           extra=[{"type": "MyChangeLanguageButton", "fields": {"languageType": 1}}]),
                    button("CloseBtn", "关闭", "Close", [0.85, 0.45, 0.4, 1], id_=203, size=(140, 80),
                           pos=(300, 160)),
                ]}]}],
    }

    privacy = {
        "name": "YinSiZhengCe_GuoNei", "id": 300, "transform": stretch(),
        "components": [{"type": "YinSiZhengCe_GuoNeiView", "fields": {
            "displayView": {"id": 301}, "content": {"id": 304}, "txt": {"id": 305},
            "scrollbar": {"id": 306}, "waitImage": {"id": 307},
            "closeBtn": {"id": 308, "component": "Button"}, "root": {"id": 300},
            "scrollView": {"id": 303}}}],
        "children": [{
            "name": "View", "id": 301, "transform": stretch(),
            "components": [{"type": "Image", "fields": {"color": [0, 0, 0, 0.6]}}],
            "children": [{
                "name": "Panel", "transform": rect(size=(1400, 900)),
                "components": [{"type": "Image", "fields": {
                    "color": WHITE, "sprite": {"resource": "Start/panel_large"}}}],
                "children": [
                    {"name": "ScrollView", "id": 303, "transform": rect(pos=(-20, -30), size=(1280, 780)),
                     "components": [
                         {"type": "Image", "fields": {"color": [1, 0.99, 0.96, 1]}}, {"type": "Mask"},
                         {"type": "ScrollRect", "fields": {
                             "content": {"id": 304}, "horizontal": False, "vertical": True,
                             "verticalScrollbar": {"id": 306}}}],
                     "children": [{
                         "name": "Content", "id": 304,
                         "transform": rect(size=(0, 780), anchor=((0, 1), (1, 1)), pivot=(0.5, 1)),
                         "children": [{
                             "name": "Text", "id": 305,
                             "transform": rect(pos=(0, -40), size=(1200, 100),
                                               anchor=((0.5, 1), (0.5, 1)), pivot=(0.5, 1)),
                             "components": [{"type": "Text", "fields": {
                                 "fontSize": 34, "alignment": 0, "raycastTarget": False,
                                 "color": [0.2, 0.2, 0.2, 1]}}]}]}]},
                    {"name": "Scrollbar", "id": 306, "transform": rect(pos=(650, -30), size=(30, 780)),
                     "components": [{"type": "Image", "fields": {"color": [0.85, 0.85, 0.85, 1]}},
                                    {"type": "Scrollbar", "fields": {"direction": 2}}]},
                    {"name": "WaitImage", "id": 307, "transform": rect(size=(360, 120)),
                     "components": [{"type": "Image", "fields": {"color": [0.9, 0.9, 0.9, 1],
                                                                 "raycastTarget": False}}],
                     "children": [label("正在加载…", "Loading…", font=34,
                                        colour=[0.3, 0.3, 0.3, 1], size=(340, 100))]},
                    button("CloseBtn", "关闭", "Close", [0.85, 0.45, 0.4, 1], id_=308, size=(140, 90),
                           pos=(620, 400)),
                ]}]}],
    }

    return {"objects": [{
        "name": "SettingsCorner",
        "transform": {"type": "RectTransform"},
        "components": [
            {"type": "Canvas", "fields": {"sortingOrder": 200}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1920, 1080],
                                                "matchWidthOrHeight": 0.5}},
            {"type": "GraphicRaycaster"}],
        "children": [package, language, privacy]}]}


def main():
    with open(os.path.join(ROOT, "SettingsCorner.json"), "w", encoding="utf-8") as f:
        json.dump(corner(), f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
