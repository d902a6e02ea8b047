"""Helpers of the story's scene writers (scripts/story_games_scenes.py and
scripts/story_steps_scenes.py): rect transforms, pictures, objects, texts, references, event calls
and sequencer steps as the scene files write them, the frame every story game scene shares
(camera, canvas, particles, hints, victory panel, music and the settings corner) and the plain
pictures the scenes use. Colours are on the 0-1 scale, as the scene files write them."""
import json
import math
import os

import plain_png

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
PICTURES = "story/games"
ART = "story/pics"


# ---- Transforms, pictures and objects --------------------------------------------------------

def rect(pos=(0, 0), size=(100, 100), rot=None, scale=None, full=False, anchor=None, pivot=None):
    f = {"anchoredPosition": list(pos), "sizeDelta": list(size)}
    if full:
        f = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    if anchor is not None:
        f["anchorMin"], f["anchorMax"] = list(anchor[0]), list(anchor[1])
    if pivot is not None:
        f["pivot"] = list(pivot)
    if rot is not None:
        f["localEulerAngles"] = [0, 0, rot]
    if scale is not None:
        f["localScale"] = [scale, scale, 1]
    return {"type": "RectTransform", "fields": f}


def colour(rgb, a=1.0):
    """An RGB colour with its alpha `a`, or an RGBA one as it stands."""
    if len(rgb) == 4:
        return list(rgb)
    return [rgb[0], rgb[1], rgb[2], a]


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def image(rgb=(1.0, 1.0, 1.0), a=1.0, ray=False, sprite=None, art=None, paint=None):
    """`sprite` names a plain shape tinted by the colour; `art` a drawing (story/pics/), shown in
    its own colours; `paint` a white drawing (story/pics/) that the colour paints."""
    f = {"color": colour(rgb, a), "raycastTarget": ray}
    if sprite:
        f["sprite"] = {"resource": f"{PICTURES}/{sprite}"}
    if paint:
        f["sprite"] = {"resource": f"{ART}/{paint}"}
    if art:
        f["color"] = [1, 1, 1, colour(rgb, a)[3]]
        f["sprite"] = {"resource": f"{ART}/{art}"}
    return comp("Image", **f)


def group(alpha=1.0, blocks=True):
    return comp("CanvasGroup", alpha=alpha, blocksRaycasts=blocks)


def obj(name, tr=None, comps=None, children=None, active=True, template=None, overrides=None):
    o = {"name": name}
    if template:
        o["template"] = template
    if overrides:
        o["overrides"] = overrides
    if not active:
        o["active"] = False
    if tr is not None or not template:
        o["transform"] = tr or rect()
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def pic(name, pos, size, rgb, sprite=None, ray=False, a=1.0, alpha=None, children=None, rot=None,
        extra=(), art=None):
    """A picture; `alpha` gives it an alpha group of its own."""
    comps = [image(rgb, a, ray, sprite, art)]
    if alpha is not None:
        comps.append(group(alpha))
    return obj(name, rect(pos, size, rot=rot), comps + list(extra), children)


def empty(name, pos=(0, 0), size=(20, 20), rot=None, children=None, comps=None):
    return obj(name, rect(pos, size, rot=rot), comps, children)


def text_comps(zh, en, font, rgb=(0.157, 0.118, 0.098)):
    """A centred text in both languages; `rgb` may carry its alpha."""
    return [comp("MyLocalizationTextItem", englishValue=en, chineseValue=zh),
            comp("Text", text=zh, fontSize=font, alignment=4, raycastTarget=False,
                 color=colour(rgb))]


def text(name, zh, en, pos, size, font, rgb=(0.157, 0.118, 0.098)):
    return obj(name, rect(pos, size), text_comps(zh, en, font, rgb))


def button(name, zh, en, pos, size, rgb, calls=None, font=34, text_rgb=(0.157, 0.118, 0.098),
           margin=10, extra=(), children=()):
    """A button with a sound and its label `margin` px inside its edges; `calls` its click's
    persistent calls (none given, none written)."""
    clicks = {} if calls is None else {"onClick": list(calls)}
    return obj(name, rect(pos, size),
               [image(rgb, ray=True), comp("Button", **clicks),
                comp("MyButtonSound")] + list(extra),
               [text("Label", zh, en, (0, 0), (size[0] - margin, size[1] - margin), font,
                     text_rgb)] +
               list(children))


# ---- References, event calls and messages ----------------------------------------------------

def ref(path, component=None):
    r = {"path": path}
    if component:
        r["component"] = component
    return r


def res(path):
    return {"resource": path}


def call(path, method, component=None, arg=None):
    """A persistent call of an event: a registered method of a component, or SetActive."""
    c = {"target": ref(path, component), "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def message(path, method="Play", component=""):
    m = {"TargetGO": ref(path), "MessageName": method}
    if component:
        m["ComponentName"] = component
    return m


def shown(path):
    return call(path, "Show", "ViewItemDisplay")


def hidden(path):
    return call(path, "Hide", "ViewItemDisplay")


def view(hide_at_start=True, kind=5, **fields):
    """A panel display (5: fade) hidden at start unless said otherwise; `hide_at_start` None
    leaves it to the display's own default."""
    if hide_at_start is not None:
        fields = {"HideAtStart": hide_at_start, **fields}
    return comp("ViewItemDisplay", displayAnimType=kind, **fields)


# ---- Sequencer steps (children of a UIInteractiveManager) -------------------------------------

def sequencer(name, steps, auto=False):
    return obj(name, rect(size=(10, 10)),
               [comp("UIInteractiveManager", AutoPlayFirst=auto, ShakeWhenDisable2=False)], steps)


def send(name, path, method="Play", component=""):
    return obj(name, rect(size=(10, 10)),
               [comp("SendMessageOneTime", myMessage=message(path, method, component))])


def wait(name):
    """Moves on when scene wiring calls its sequencer's PlayNext."""
    return obj(name, rect(size=(10, 10)), [comp("UIInteractiveTriggerItem")])


def delay(name, seconds):
    return obj(name, rect(size=(10, 10)), [comp("DelayOneTime", delayTime=seconds)])


def tap(name, target, path, method="Play", component=""):
    """Waits for a tap on `target`, then sends its message."""
    return obj(name, rect(size=(10, 10)),
               [comp("ClickOneTime", InteractiveItem=ref(target),
                     clickEvent=message(path, method, component))])


# ---- Drag items ------------------------------------------------------------------------------

def drag_item(name, pos, size, rgb, targets, sprite=None, children=None, trigger=None,
              extra_comps=(), item=None, extra_triggers=(), art=None):
    """A draggable picture with its trigger on the same object."""
    t = {"targetTrans": [ref(p) for p in targets]}
    t.update(trigger or {})
    return obj(name, rect(pos, size),
               [image(rgb, 1.0, True, sprite, art), comp("DragItem", **(item or {})),
                comp("ItemActionTrigger", **t)] + list(extra_triggers) + list(extra_comps),
               children)


# ---- The frame of a story game scene ---------------------------------------------------------

def frame(canvas_children, background):
    """The camera and the 1920 x 1080 canvas of the story's scenes, its background first."""
    return [
        obj("Main Camera", {"fields": {"localPosition": [0, 0, -10]}},
            [comp("Camera", orthographicSize=5.4)]) | {"tag": "MainCamera"},
        obj("Canvas", {"type": "RectTransform"}, [
            comp("Canvas", renderMode=1, worldCamera=ref("Main Camera", "Camera"),
                 planeDistance=10),
            comp("CanvasScaler", uiScaleMode=1, referenceResolution=[1920, 1080],
                 matchWidthOrHeight=0.5),
            comp("GraphicRaycaster")],
            [obj("Background", rect(full=True), [image(background)])] + canvas_children)]


def story_scene(name, canvas_children, roots, background=(0.98, 0.941, 0.882), progress_bar=False):
    """Camera and canvas at 1920 x 1080 as the story levels have them, the story's particle
    manager, hints and victory panel (its next button returns to "LevelMap"), the scene's mark
    writer, the story music and the app's settings corner."""
    extras = []
    if progress_bar:
        extras.append(obj("ProgressBar", template="story/ProgressBar"))
    extras += [obj("ParticleManager", template="story/ParticleManager"),
               obj("Guide", template="Guide/Guide"),
               obj("VictoryPanel", template="story/VictoryPanel")]
    return {"objects": frame(canvas_children + extras, background) + [game_done(name)] + roots +
            closing_roots()}


def closing_roots():
    """The roots every story scene ends with: the story music and the app's settings corner."""
    return [{"name": "BGMusic", "components": [comp("BGSoundPlay", BGMusic=res("music/story"))]},
            {"template": "SettingsCorner"}]


def game_done(scene_name, name="StoryDone"):
    """The object that marks the game played through for the level map's buttons."""
    return obj(name, rect(size=(10, 10)), [comp("StoryGameDone", sceneName=scene_name)])


# The scene's last end: the victory panel, whose next button leads back to the story map, and the
# mark of the finished game (`done`, the game_done object).
def victory_calls(done="StoryDone"):
    return [call("Canvas/VictoryPanel", "Victory", "VictoryView"),
            call(done, "Play", "StoryGameDone")]


def starter(name, path, component, seconds=1.0):
    """Starts the scene's first step once the loader's curtain has lifted."""
    return obj(name, rect(size=(10, 10)), [comp("MyGameStart", myMessage=message(
        path, "Play", component), delayTime=seconds)])


def particles(name, pos=(0, 0), rgb=(1.0, 1.0, 0.627), loop=False, duration=0.5):
    """A particle effect object, switched off until something plays it."""
    return obj(name, rect(pos, (60, 60)), [comp(
        "ParticleSystem", playOnAwake=False, loop=loop, duration=duration,
        startColor=colour(rgb))], active=False)


def write(path, doc):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---- Plain pictures, drawn white so that an image's colour tints them -------------------------

def _shape(n, inside):
    rows = []
    for y in range(n):
        row = bytearray()
        for x in range(n):
            a = inside(x + 0.5 - n / 2, n / 2 - y - 0.5, n / 2)
            row += bytes([255, 255, 255, a])
        rows.append(bytes(row))
    return plain_png.encode(n, n, rows)


def _disc(dx, dy, r):
    return 255 if dx * dx + dy * dy <= (r - 1) ** 2 else 0


def _star(dx, dy, r):
    angle = math.atan2(dy, dx) + math.pi / 2
    d = math.hypot(dx, dy)
    # Five points: the outline's radius swings between the inner and the outer radius.
    k = (math.cos(5 * angle) + 1) / 2
    edge = (0.45 + 0.55 * k) * (r - 1)
    return 255 if d <= edge else 0


def _tick(dx, dy, r):
    # A disc with a tick cut out of it.
    if dx * dx + dy * dy > (r - 1) ** 2:
        return 0
    x, y = dx / r, dy / r

    def near(ax, ay, bx, by):
        t = max(0.0, min(1.0, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) /
                         ((bx - ax) ** 2 + (by - ay) ** 2)))
        return math.hypot(x - ax - t * (bx - ax), y - ay - t * (by - ay)) < 0.12
    return 0 if near(-0.5, 0.0, -0.15, -0.4) or near(-0.15, -0.4, 0.55, 0.4) else 255


def write_pictures():
    folder = os.path.join(ASSETS, "resources", PICTURES)
    for name, inside in (("disc", _disc), ("star", _star), ("tick", _tick)):
        plain_png.write(os.path.join(folder, name + ".png"), _shape(96, inside))
