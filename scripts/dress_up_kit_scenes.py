#!/usr/bin/env python3
"""Writes the wardrobe of the older dress-up kit and the fashion show: the scenes
assets/scenes/衣橱.json and assets/scenes/时装秀.json, the wardrobe's item, category and
per-category tables and its icon templates under assets/resources/dress_up/wardrobe/. The
pictures the scenes name are drawn by scripts/dress_up_art.py. Run from the repository root
after changing the layout; the output is committed."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
WARDROBE = "dress_up/wardrobe"

# Menu order: (type value, table name, file stem, item colours).
CATEGORIES = [
    (1, "衣服", "yifu", [(235, 120, 140), (120, 170, 235), (140, 210, 130), (245, 200, 90)]),
    (5, "头发", "toufa", [(120, 80, 50), (240, 210, 120), (200, 90, 60)]),
    (9, "眼影", "yanying", [(170, 110, 210), (90, 160, 220), (230, 130, 170)]),
    (10, "鞋", "xie", [(200, 60, 60), (60, 60, 60), (250, 250, 250)]),
]
EYESHADOW_SIZE = (200, 60)
# The boy's hats of the fashion show, a category of the wardrobe's tables.
HAT_TYPE = 11


def rect(pos=(0, 0), size=(100, 100), full=False, anchor=None, pivot=None):
    f = {"anchoredPosition": list(pos), "sizeDelta": list(size)}
    if full:
        f = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    if anchor is not None:
        f["anchorMin"] = list(anchor)
        f["anchorMax"] = list(anchor)
    if pivot is not None:
        f["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": f}


def moved(pos):
    return {"type": "RectTransform", "fields": {"anchoredPosition": list(pos)}}


def color(rgb, a=1.0):
    return [round(rgb[0] / 255, 3), round(rgb[1] / 255, 3), round(rgb[2] / 255, 3), a]


def picture(sprite, ray=True):
    """An image showing a drawn picture in its own colours."""
    return image(ray=ray, sprite=sprite)


def image(rgb=(255, 255, 255), a=1.0, ray=True, sprite=None):
    f = {"color": color(rgb, a), "raycastTarget": ray}
    if sprite:
        f["sprite"] = {"resource": sprite}
    return {"type": "Image", "fields": f}


def obj(name, tr=None, comps=None, children=None, active=True, oid=None, template=None):
    o = {"name": name}
    if oid is not None:
        o["id"] = oid
    if template:
        o["template"] = template
    if not active:
        o["active"] = False
    if tr is not None or not template:
        o["transform"] = tr or rect()
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


# The app's settings corner, with its way back to "Map".
CORNER = {"template": "SettingsCorner"}
MUSIC = {"name": "BGMusic", "components": [{"type": "BGSoundPlay", "fields": {"BGMusic": {"resource": "music/dress_up"}}}]}


def camera_and_canvas(children):
    return [
        obj("Main Camera", {"fields": {"localPosition": [960, 540, -10]}},
            [{"type": "Camera", "fields": {"orthographicSize": 540}}]) | {"tag": "MainCamera"},
        obj("Canvas", {"type": "RectTransform"}, [
            {"type": "Canvas"},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1920, 1080],
                                               "matchWidthOrHeight": 0.5}},
            {"type": "GraphicRaycaster"}], children + [
            obj("ParticleManager", template="dress_up/ParticleManager")]),
    ]


def write(path, doc):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---- The wardrobe's data ----------------------------------------------------------------------

def icon_template(name, size=(100, 100)):
    return {"objects": [obj(name, rect(size=size), [picture(f"{WARDROBE}/{name}", ray=False)])]}


def wardrobe_data():
    for t, _, stem, colours in CATEGORIES:
        write(f"resources/{WARDROBE}/class_{stem}.json",
              icon_template(f"class_{stem}", (110, 110)))
        for i, rgb in enumerate(colours):
            write(f"resources/{WARDROBE}/icon_{stem}_{i}.json", icon_template(f"icon_{stem}_{i}"))
    write(f"resources/{WARDROBE}/DressData.json", {"dataList": [
        {"type": t, "dressItems": [{"id": i, "iconPrefab": {"resource": f"{WARDROBE}/icon_{stem}_{i}"}}
                                   for i in range(len(colours))]}
        for t, _, stem, colours in CATEGORIES] + [
        {"type": HAT_TYPE, "dressItems": [{"id": i} for i in range(3)]}]})
    write(f"resources/{WARDROBE}/DressClass1Data.json", {"dataList": [
        {"type": t, "iconPrefab": {"resource": f"{WARDROBE}/class_{stem}"}}
        for t, _, stem, _ in CATEGORIES]})
    write(f"resources/{WARDROBE}/DressClass2Data.json", {"dataList": [
        {"type": t, "dressItems": list(range(len(colours)))} for t, _, _, colours in CATEGORIES] + [
        {"type": HAT_TYPE, "dressItems": [0, 1, 2]}]})


# ---- 衣橱 ----------------------------------------------------------------------------------------

def tagged(i):
    return {"type": "DataInt", "fields": {"TypeId": i}}


def plain_layer(name, oid, pos, size, stem, colours, shown=0):
    """A layer group whose pieces are plain pictures, piece `shown` worn at the start."""
    return obj(name, rect(pos, size), children=[
        obj(f"{stem}_{i}", rect(size=size), [picture(f"{WARDROBE}/{stem}_{i}", ray=False), tagged(i)],
            active=(i == shown))
        for i, rgb in enumerate(colours)], oid=oid)


def rub_layer(name, oid, pos, stem, colours):
    """Reveal pieces on one touch target: piece 0 starts worn in full (erasable), the others
    start hidden, to be revealed."""
    w, h = EYESHADOW_SIZE
    return obj(name, rect(pos, (w, h)), [
        {"type": "BoxCollider2D", "fields": {"size": [w, h]}},
        {"type": "TriggerActivation"}], children=[
        obj(f"{stem}_{i}", rect(size=(w, h)), [
            image((255, 255, 255), ray=False),
            {"type": "ImageChange", "fields": {
                "width": w, "height": h, "originTexture": {"resource": f"{WARDROBE}/{stem}_{i}"},
                "Hide2Display": i != 0, "drawRange": 40}},
            tagged(i)], active=(i == 0))
        for i in range(len(colours))], oid=oid)


def wardrobe_scene():
    by = {stem: (t, name, colours) for t, name, stem, colours in CATEGORIES}
    layers = {  # type -> ids of its three layers (None: absent)
        1: (311, 312, None), 5: (321, None, 323), 9: (331, None, None), 10: (341, None, None)}
    model = obj("Model", rect((0, -20), (500, 860)), [
        {"type": "ModelScaleController", "fields": {
            "zoomScale": [1.7, 1.7, 1], "zoomPos": [0, -420, 0], "durationTime": 1}}], [
        plain_layer("Entity1_头发", 321, (0, 330), (280, 260), "toufa_hou", by["toufa"][2]),
        obj("Body", rect((0, -20), (180, 720)), [picture(f"{WARDROBE}/body", ray=False)]),
        obj("Face", rect((0, 310), (200, 220)), [picture(f"{WARDROBE}/face", ray=False)]),
        rub_layer("Entity1_眼影", 331, (0, 330), "yanying", by["yanying"][2]),
        plain_layer("Entity1_衣服", 311, (0, 20), (300, 380), "yifu", by["yifu"][2]),
        plain_layer("Entity2_衣服", 312, (0, 150), (420, 110), "xiuzi", by["yifu"][2]),
        plain_layer("Entity1_鞋", 341, (0, -390), (260, 60), "xie", by["xie"][2]),
        plain_layer("Entity3_头发", 323, (0, 410), (240, 90), "toufa_qian", by["toufa"][2]),
    ], oid=300)
    # The authors' layout the builder reads: category buttons and item-icon groups.
    layout = obj("Layout", rect(), children=[
        obj(f"Class1_{name}", rect((0, 0), (120, 120)),
            [image(colours[0]), {"type": "Button"},
             {"type": "Class1Btn", "fields": {"data": {"type": t}}}], oid=400 + k)
        for k, (t, name, _, colours) in enumerate(CATEGORIES)] + [
        obj(f"Class2_{name}", rect(), children=[
            obj(f"{stem}_{i}", rect(size=(100, 100)), [image(rgb, ray=False)])
            for i, rgb in enumerate(colours)], oid=410 + k)
        for k, (_, name, stem, colours) in enumerate(CATEGORIES)], active=False)
    entity_paths = []
    for t, _, _, _ in CATEGORIES:
        p = {"dressType": t}
        for n, lid in enumerate(layers[t]):
            if lid is not None:
                p[f"transform{n + 1}"] = {"id": lid}
        entity_paths.append(p)
    data = {"resource": f"{WARDROBE}/DressData"}
    builder = obj("DressUp", rect(full=True), [
        {"type": "DressUpSystemCreate", "fields": {
            "CreateList1": True, "dressData": data,
            "dressClass1Data": {"resource": f"{WARDROBE}/DressClass1Data"},
            "dressClass2Data": {"resource": f"{WARDROBE}/DressClass2Data"}}},
        {"type": "DressModelManager", "fields": {"dressData": data, "entityPaths": entity_paths}}],
        [model, layout,
         # Below the coin counter and the settings corner at the top of the screen.
         obj("DressClass1List", moved((20, -80)), template="Prefab/List/DressClass1List", oid=200),
         obj("DressClass2List", moved((-20, -80)), template="Prefab/List/DressClass2List", oid=210)],
        oid=100)
    sponge = obj("Sponge", rect((-560, -330), (110, 110)), [
        picture(f"{WARDROBE}/sponge"),
        {"type": "UIDragFSM", "fields": {
            "isTriggerWithDraging": True, "ResetPosWhenDragEnd": True, "UseStartPos": True}}])
    next_btn = obj("NextStepBtn", rect((600, -470), (220, 100)), [
        picture(f"{WARDROBE}/next"),
        {"type": "Button", "fields": {"onClick": [{
            "target": {"path": "SceneCtrl", "component": "SceneChangeCtrl"},
            "method": "ToScence", "arg": "Map"}]}},
        {"type": "CanvasGroup"}, {"type": "ViewItemDisplay"}], oid=120)
    wardrobe = obj("Wardrobe", rect(full=True), [
        {"type": "DressUpGameController", "fields": {
            "BGSpaceBtn": {"id": 110, "component": "Button"},
            "nextStepBtn": {"id": 120, "component": "ViewItemDisplay"}}},
        {"type": "MyGameStart", "fields": {"myMessage": {
            "TargetGO": {"id": 101}, "MessageName": "Play",
            "ComponentName": "DressUpGameController"}, "delayTime": 0.1}}],
        [obj("Bg", rect(full=True), [picture(f"{WARDROBE}/room_bg"), {"type": "Button"}], oid=110),
         builder, sponge, next_btn], oid=101)
    return {"objects": camera_and_canvas([wardrobe]) + [
        obj("SceneCtrl", {"type": "Transform"}, [{"type": "SceneChangeCtrl"}]), MUSIC, CORNER]}


# ---- 时装秀 --------------------------------------------------------------------------------------

TABS = [
    ("qunzi", [(240, 130, 160), (250, 180, 90), (150, 120, 230), (110, 200, 200)]),
    ("taozhuang", [(90, 110, 180), (170, 90, 80), (100, 160, 100), (200, 200, 90)]),
]
OUTFITS = [(f"{tab}_{i + 1}", rgb) for tab, colours in TABS for i, rgb in enumerate(colours)]


SHOW = "dress_up/show"


def person(name, oid, pos, size, comps, cut):
    """A person of the show: the stand shows the body (its picture also sizes the drop box that
    drag copies give their targets), each child one outfit of that person's cut."""
    w, h = size
    stand = picture(f"{SHOW}/{cut}", ray=False)
    return obj(name, rect(pos, size), [stand] + comps, [
        obj("moren", rect(size=(w, h)), [picture(f"{SHOW}/{cut}_moren", ray=False),
                                         {"type": "CanvasGroup"}], oid=oid + 1)] + [
        obj(o, rect(size=(w, h)), [picture(f"{SHOW}/{cut}_{o}", ray=False), {"type": "CanvasGroup"}],
            active=False)
        for o, _ in OUTFITS], oid=oid)


def outfit_list(k, tab, colours, persons, drop_target):
    base = 500 + 100 * k
    buttons = []
    for i, rgb in enumerate(colours):
        name = f"{tab}_{i + 1}"
        bid = base + 10 + i
        buttons.append(obj(f"Btn_{name}", rect(size=(180, 180)), [
            picture(f"{SHOW}/btn_{name}"),
            {"type": "SceneObjectInfo", "fields": {"valueName": name}},
            {"type": "ButtonWithEvent", "fields": {"clickMsg": {
                "TargetGO": {"id": base}, "MessageName": "ChangeDisplay",
                "ComponentName": "ScrollViewWithDressUpBtn", "value": {"id": bid}}}},
            {"type": "DragBtnCreater"}], [
            obj("prefab", rect(size=(150, 150)), [
                picture(f"{SHOW}/btn_{name}", ray=False),
                {"type": "SceneObjectInfo", "fields": {"valueName": name}},
                {"type": "DragBtn", "fields": {"myTriggerCheck": {
                    "targetTriggers": [{"id": drop_target}]}}}], active=False)], oid=bid))
    return obj(f"List_{tab}", rect((0, -390), (900, 220)), [
        image((255, 255, 255), a=0.6),
        {"type": "ScrollRect", "fields": {
            "content": {"id": base + 2}, "viewport": {"id": base + 1}, "horizontal": True,
            "vertical": False, "horizontalScrollbar": {"id": base + 3}}},
        {"type": "SampleScrollView2"},
        {"type": "CanvasGroup"},
        {"type": "ViewItemDisplay"},
        {"type": "ScrollViewWithDressUpBtn", "fields": {
            "triggerSceneObjects": [{"id": p} for p in persons], "isHorizontal": True,
            "finishBtn": {"id": base + 6},
            "finMsg": {"TargetGO": {"path": "SceneCtrl"}, "MessageName": "ToMap",
                       "ComponentName": "VictoryView"},
            "leftBtn": {"id": base + 4, "component": "Button"},
            "rightBtn": {"id": base + 5, "component": "Button"}}}], [
        obj("Viewport", rect((0, 10), (640, 190)), [image(a=0.01), {"type": "Mask"}], [
            obj("Content", rect(size=(640, 190)), [
                {"type": "HorizontalLayoutGroup", "fields": {
                    "spacing": 20, "childAlignment": 4, "childForceExpandWidth": False,
                    "childForceExpandHeight": False}}], buttons, oid=base + 2)], oid=base + 1),
        obj("Scrollbar", rect((0, -98), (640, 12)), [
            image((200, 200, 200), a=0.5, ray=False),
            {"type": "Scrollbar", "fields": {"handleRect": {"id": base + 7}}}], [
            obj("Handle", rect(full=True), [image((130, 130, 130), a=0.8, ray=False)],
                oid=base + 7)], oid=base + 3),
        obj("Left", rect((-390, 10), (80, 120)), [picture(f"{SHOW}/arrow_left"), {"type": "Button"}],
            oid=base + 4),
        obj("Right", rect((390, 10), (80, 120)), [picture(f"{SHOW}/arrow_right"), {"type": "Button"}],
            oid=base + 5),
        obj("FinishBtn", rect((560, 60), (160, 100)), [
            picture(f"{SHOW}/finish"), {"type": "CanvasGroup"}, {"type": "ViewItemDisplay"}],
            oid=base + 6)], oid=base)


# The dressing room's model ("装扮"), shown only: the outfit a child finished there, read back
# from its saved outfit. Pieces and slots as in that scene, so that its records match.
LOOK_SLOTS = [  # slot name, id, position, size, pieces (name, type, size, offset)
    ("_coat", 921, (0, 40), (400, 300), [
        ("coat_Clear", "coat", (300, 260), 0), ("coat_1", "coat", (300, 260), 0),
        ("coat_2", "coat", (320, 270), 0), ("qunzi_1", "coat", (340, 300), -20),
        ("qunzi_2", "coat", (360, 320), -30)]),
    ("_dress", 922, (0, 0), (400, 500), [
        ("dress_1", "dress", (360, 480), 0), ("yifu_1", "dress", (360, 480), 0),
        ("yifu_2", "dress", (380, 500), 0)]),
    ("_hat", 923, (0, 370), (240, 120), [
        ("hat_1", "hat", (200, 90), 0), ("hat_2", "hat", (180, 110), 0),
        ("toushi_2", "hat", (160, 100), 0), ("maozi_1", "hat", (190, 100), 0)]),
    ("_wazi", 924, (0, -300), (300, 140), [
        ("wazi_1", "wazi", (120, 120), 0), ("wazi_2", "wazi", (120, 120), 0)]),
]


def display_model(oid=900):
    slots, pieces = [], []
    for slot, sid, pos, size, items in LOOK_SLOTS:
        children = []
        for k, (name, t, psize, dy) in enumerate(items):
            pid = sid * 10 + k
            pieces.append(pid)
            children.append(obj(name, rect((0, dy), psize), [
                picture(f"dress_up/{name}", ray=False),
                {"type": "DressUpDataItem", "fields": {
                    "dressUpLayer": 2, "typeName": t, "itemName": "Clear" if name.endswith("_Clear") else name}},
                {"type": "DressUpEntityCtrl", "fields": {"modelManager": {"id": oid}}}],
                active=False, oid=pid))
        slots.append(obj(slot, rect(pos, size), children=children, oid=sid))
    model = obj("Model", rect((0, 0), (500, 840)), [
        {"type": "DressUpSystemCreate2", "fields": {
            "isDisplayModel": True, "autoLoad": True,
            "MEList": [{"type1List": ["dress"], "type2List": ["coat"]}],
            "DefItemList": [{"id": 9211}], "DefTypeList": [{"id": 922}],
            "entityDataList": [{"id": p} for p in pieces],
            "entityParentList": [{"id": sid} for _, sid, _, _, _ in LOOK_SLOTS]}}], [
        obj("Body", rect((0, 0), (260, 700)), [picture("dress_up/body", ray=False)]),
        # The face the dressing room saved with the outfit, when there is one.
        obj("face", rect((0, 280), (120, 120)), [
            picture("dress_up/face", ray=False),
            {"type": "Texture2DSL", "fields": {"picName": "DressUpData_face"}}])] + slots, oid=oid)
    return obj("MyLook", rect((-600, 190), (240, 420)), [picture(f"{SHOW}/poster", ray=False)], [
        obj("Scaled", {"type": "RectTransform", "fields": {"localScale": [0.44, 0.44, 1]}},
            children=[model])])


# A hat for the boy, chosen from a row of plain item buttons of the older kit: the corner has no
# category menu, so its opening sequence chooses the hat category through its one category button.
HATS = ["leaf", "sky", "coral"]


def hat_corner(boy_pos):
    layer = obj("BoyHat", rect((boy_pos[0], boy_pos[1] + 262), (200, 100)), children=[
        obj(f"cap_{i}", rect(size=(200, 100)), [picture(f"{SHOW}/cap_{i}", ray=False), tagged(i)],
            active=False) for i in range(len(HATS))], oid=960)
    buttons = [obj(f"Hat_{i}", rect(size=(110, 110)), [
        picture(f"{SHOW}/hat_btn"), {"type": "Button"},
        {"type": "Class2Btn", "fields": {"iconImg": {"id": 971 + 10 * i, "component": "Image"},
                                         "itemId": i}}], [
        obj("Icon", rect(size=(90, 45)), [picture(f"{SHOW}/cap_{i}", ray=False)], oid=971 + 10 * i)])
        for i in range(len(HATS))]
    row = obj("HatRow", rect((690, -130), (380, 130)), [
        image((255, 255, 255), a=0.6, ray=False),
        {"type": "HorizontalLayoutGroup", "fields": {
            "spacing": 12, "childAlignment": 4, "childForceExpandWidth": False,
            "childForceExpandHeight": False}},
        {"type": "DressClass2Manager", "fields": {
            "dressData": {"resource": f"{WARDROBE}/DressData"},
            "dressClass2Data": {"resource": f"{WARDROBE}/DressClass2Data"}}}], buttons, oid=950)
    tab = obj("HatTab", rect((690, 20), (110, 110)), [
        picture(f"{SHOW}/hat_tab"), {"type": "Button"},
        {"type": "Class1Btn", "fields": {"data": {"type": HAT_TYPE}}}], oid=951)
    corner = obj("HatCorner", rect(full=True), [
        {"type": "DressUpGameController", "fields": {
            "class1Btn": {"id": 951, "component": "Class1Btn"},
            "dressClass2Manager": {"id": 950, "component": "DressClass2Manager"}}},
        {"type": "DressModelManager", "fields": {"entityPaths": [
            {"dressType": HAT_TYPE, "transform1": {"id": 960}}]}},
        {"type": "MyGameStart", "fields": {"myMessage": {
            "TargetGO": {"id": 940}, "MessageName": "Play", "ComponentName": "DressUpGameController"},
            "delayTime": 0.1}}], [row, tab], oid=940)
    return layer, corner


def fashion_show_scene():
    girl, boy, mirror = 300, 320, 340
    stage = obj("Stage", rect(full=True), children=[
        person("Girl", girl, (-260, 150), (300, 560), [
            {"type": "ChangeDisplayManager", "fields": {
                "Association": {"id": mirror, "component": "ChangeDisplayManager"},
                "defSelected": {"id": girl + 1}, "soundName": "换装",
                "particlePrefab": {"resource": "Particle/换装1"}, "animTime": 0.5}},
            {"type": "BoxCollider2D", "fields": {"size": [300, 560]}},
            {"type": "TriggerActivation"}], "girl"),
        person("Boy", boy, (260, 150), (300, 560), [
            {"type": "ChangeDisplayManager", "fields": {"defSelected": {"id": boy + 1}}}], "boy"),
        obj("Photo", rect((700, 250), (220, 300)), [picture(f"{SHOW}/frame", ray=False)], [
            person("Mirror", mirror, (0, 0), (140, 260), [
                {"type": "ChangeDisplayManager", "fields": {"defSelected": {"id": mirror + 1}}}],
                "girl")]),
    ])
    boy_hat, hat_corner_ = hat_corner((260, 150))
    stage["children"] += [boy_hat, display_model()]
    lists = [outfit_list(k, tab, colours, [girl, boy], girl) for k, (tab, colours) in enumerate(TABS)]
    tabs = []
    for k, (tab, colours) in enumerate(TABS):
        tid = 700 + 10 * k
        tabs.append(obj(f"Tab_{tab}", rect((-860, 100 - 200 * k), (160, 160)), [
            picture(f"{SHOW}/tab_{tab}"),
            {"type": "Button", "fields": {"onClick": [{
                "target": {"id": 500 + 100 * k, "component": "ScrollViewWithDressUpBtn"},
                "method": "Play"}]}}], [
            obj("Selected", rect(size=(170, 170)), [image((255, 230, 80), a=0.6, ray=False)],
                active=False, oid=tid + 1),
            obj("UnSelected", rect(size=(150, 150)), [image((255, 255, 255), a=0.3, ray=False)],
                oid=tid + 2)], oid=tid))
    menu = obj("Menu", rect(full=True), [
        {"type": "LinkMenuCtrl", "fields": {
            "class1Items": [{"id": 700 + 10 * k, "component": "Button"} for k in range(len(TABS))],
            "class1ItemSelecteds": [{"id": 701 + 10 * k} for k in range(len(TABS))],
            "class1ItemUnSelecteds": [{"id": 702 + 10 * k} for k in range(len(TABS))],
            "class2Items": [{"id": 500 + 100 * k, "component": "ViewItemDisplay"}
                            for k in range(len(TABS))]}}], tabs + lists)
    return {"objects": camera_and_canvas([
        obj("Bg", rect(full=True), [picture(f"{SHOW}/stage_bg")]), stage, menu, hat_corner_]) + [
        obj("SceneCtrl", {"type": "Transform"}, [{"type": "VictoryView", "fields": {"nextSceneName": "Map"}}]),
        MUSIC, CORNER]}


def main():
    wardrobe_data()
    write("scenes/衣橱.json", wardrobe_scene())
    write("scenes/时装秀.json", fashion_show_scene())


if __name__ == "__main__":
    main()
