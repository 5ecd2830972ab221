/*
 * Builds the playable board from the layout and the car table. Prepare sets up what is global:
 * sprites, layer pairs and the templates for cars and garages. Build calls it first, then creates
 * the camera, scenery, bays, roads, walls, warning banner and managers under one root and returns
 * the pointers. Cars and garages are not placed here; their builders run when a template is
 * instantiated. The shared assets stay alive through the template closures and keepAlive fields,
 * but GameVariables is held by plain pointer and must outlive the board and the templates.
 */
#include "game/Board/BoardBuilder.h"

#include "game/Board/BoardArt.h"
#include "game/Board/CarArt.h"
#include "game/Board/Shapes.h"
#include "game/Managers/BoosterManager.h"
#include "game/Managers/EffectManager.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/ParkingLotManager.h"
#include "game/Managers/SoundManager.h"
#include "game/Managers/TutorialManager.h"
#include "game/Objects/Boundary.h"
#include "game/Objects/Car.h"
#include "game/Objects/Garage.h"
#include "game/Objects/ParkingSpace.h"
#include "game/Objects/PointDirect.h"
#include "game/Popups/WarningSpace.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Pool.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteAnimator.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace game {

using engine::GameObject;
using engine::PolygonCollider2D;
using engine::Vec2;
using engine::Vec3;

namespace {

// The points are local to the object that carries the collider. Passing a body ties the shape to
// that object, which lets a child's shape count as part of its root; without one the collider
// keeps its default.
PolygonCollider2D* AddCollider(GameObject* go, int layer, bool trigger, std::vector<Vec2> points,
                               GameObject* body = nullptr) {
    auto* c = go->AddComponent<PolygonCollider2D>(std::move(points));
    c->SetLayer(layer);
    c->isTrigger = trigger;
    if (body) c->SetAttachedBody(body);
    return c;
}

GameObject* Child(const char* name, GameObject* parent, Vec3 local = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(local);
    return go;
}

// Out of line: GCC 12 takes the emitter's default colour list for uninitialised when
// its construction is inlined into a larger builder.
[[gnu::noinline]] engine::ParticleEmitter* Emitter(const char* name, GameObject* parent, Vec3 local = {}) {
    return Child(name, parent, local)->AddComponent<engine::ParticleEmitter>();
}

engine::ParticleEmitter* Smoke(GameObject* parent) {
    // A puff as the car sets off; it stops by itself, so a parked car is quiet.
    auto* fx = Emitter("Smoke", parent);
    fx->duration = 1.2f;
    fx->burst = 0;
    fx->rate = 14;
    fx->lifetime = 0.45f;
    fx->speed = 0.7f;
    fx->startSize = 0.08f;
    fx->colors = {engine::Color(0.85f, 0.87f, 0.9f, 0.7f), engine::Color(0.7f, 0.72f, 0.75f, 0.6f)};
    return fx;
}

// Builds a car with no size, colour or facing yet: the four colliders have no points and the
// renderers no sprite, so whoever takes a car from the template has to fill these in before it can
// be seen or hit.
GameObject* BuildCar(const std::shared_ptr<const BoardAssets>& assets, GameObject* parent) {
    const BoardLayout& L = assets->layout;
    GameObject* root = GameObject::Create("Car", parent);
    Car* car = root->AddComponent<Car>();
    // carSO is a plain pointer into the assets, so the car holds a share of them for as long as it
    // may read the table.
    car->keepAlive = assets;
    car->carSO = &assets->carSO;
    car->curve = assets->curve;
    car->speed = L.carSpeed;
    car->carLayer = L.layers.carMask();
    car->obstacleLayer = L.layers.obstacleMask();

    // All four shapes are triggers attached to the root and differ by layer. Two sit on the car
    // layer, one on carMove for a car that runs off the board, and one on the touch layer for
    // picking. The pairs set in SetLayerPairs decide what each of them meets.
    car->polygonCollider = AddCollider(root, L.layers.car, true, {}, root);
    car->subCollider = AddCollider(root, L.layers.carMove, true, {}, root);
    // Off at the start, because a new car stands still and should meet things through the car
    // layer, not the carMove one.
    car->subCollider->SetEnabled(false);
    car->touchArea = AddCollider(Child("Touch", root), L.layers.touch, true, {}, root);
    car->staticCollider = AddCollider(Child("Static", root), L.layers.car, true, {}, root);

    GameObject* display = Child("Display", root);
    car->carDisplay = display->AddComponent<engine::SpriteRenderer>();
    car->carAnimator = display->AddComponent<engine::SpriteAnimator>();
    car->carAnimator->SetTarget(car->carDisplay);
    car->arrow = Child("Arrow", root)->AddComponent<engine::SpriteRenderer>();
    car->smokeEffect = Smoke(root);
    auto* magnet = Emitter("MagnetEffect", root);
    magnet->loop = true;
    magnet->burst = 6;
    magnet->rate = 20;
    magnet->lifetime = 0.35f;
    magnet->speed = 1.2f;
    magnet->colors = {engine::Color::Hex(0xE8413A), engine::Color::Hex(0xDDE3EA)};
    car->magnetEffect = magnet;
    car->entrance = &Child("Entrance", root, {0.5f, -0.3f, 0})->transform();
    car->sortingGroup = root->AddComponent<engine::SortingGroup>();
    // The order is stored while the group is off, so enabling the group is all it takes to lift
    // the whole car above the rest.
    car->sortingGroup->sortingOrder = L.liftSortingOrder;
    car->sortingGroup->SetEnabled(false);
    return root;
}

// Template builder for one facing. The light, count, spawn point and exit areas are placed in the
// root's local space, so they turn with the rotation set on the root.
GameObject* BuildGarage(const std::shared_ptr<const BoardAssets>& assets, const GarageTemplateLayout& g,
                        GameVariables* vars, GameObject* parent) {
    const BoardLayout& L = assets->layout;
    GameObject* root = GameObject::Create("Garage" + EnumName(g.direction), parent);
    root->transform().SetLocalRotation(g.rotation);
    Garage* garage = root->AddComponent<Garage>();
    garage->keepAlive = assets;
    garage->carSO = &assets->carSO;
    garage->vars = vars;
    garage->layerMask = L.layers.carMask();
    // The one solid shape of the garage, on the obstacle layer, which is what a bumping car meets.
    AddCollider(root, L.layers.obstacle, false, shapes::Box({0, 0}, g.bodySize));

    garage->garageDisplay = Child("Display", root)->AddComponent<engine::SpriteRenderer>(BoardArt::GarageSprite(g.direction));
    garage->carLight = Child("Light", root, {g.light.x, g.light.y, 0})->AddComponent<engine::SpriteRenderer>();
    garage->carLight->SetEnabled(false);
    auto* count = Child("Count", root, {g.count.x, g.count.y, 0})->AddComponent<engine::TextMesh>("0");
    count->characterSize = 0.5f;
    garage->carCount = count;
    garage->spawnPoint = &Child("SpawnPoint", root, {g.spawnPoint.x, g.spawnPoint.y, 0})->transform();

    // Makes an area shaped like a car of the given size leaving in this facing. It sits on the
    // inert layer, which has no collision pair switched on, so it never takes part in ordinary
    // contacts.
    auto exitArea = [&](const char* name, Vec2 at, CarSize size) {
        auto* c = AddCollider(Child(name, root, {at.x, at.y, 0}), L.layers.inert, true,
                              BoardBuilder::ExitShape(assets->carSO, g.direction, size));
        // Only asked by the exit test, which reads disabled shapes too.
        c->SetEnabled(false);
        return c;
    };
    garage->entrance4Slot = exitArea("Entrance4Slot", g.exit4, CarSize::Medium6Slots);
    garage->entrance10Slot = exitArea("Entrance10Slot", g.exit10, CarSize::Big10Slots);
    return root;
}

// A VIP bay fills vipDisplay, parkingVip and vipIdleEffect; a normal bay fills display,
// parkingOpen, parkingLock and lockedTouch. The other kind's fields are not assigned, so code that
// handles both kinds has to look at isVipParking first.
ParkingSpace* BuildBay(const std::shared_ptr<const BoardAssets>& assets, GameObject* parent, const std::string& name,
                       Vec2 at, bool vip) {
    const BoardLayout& L = assets->layout;
    GameObject* root = GameObject::Create(name, parent);
    // Depth follows y: a bay at y = 2 gets z = 2, one at y = -1 gets z = -1. Larger z lies further
    // back, as with the ground at 1000, so the lower of two objects on the screen is in front.
    root->transform().SetPosition({at.x, at.y, at.y});
    ParkingSpace* bay = root->AddComponent<ParkingSpace>();
    bay->isVipParking = vip;
    if (vip) {
        GameObject* look = Child("Vip", root);
        bay->vipDisplay = look->AddComponent<engine::SpriteRenderer>(BoardArt::kBayVip);
        bay->parkingVip = look;
        auto* idle = Emitter("VipIdle", root, {0, 0.1f, 0});
        idle->loop = true;
        idle->burst = 4;
        idle->rate = 8;
        idle->lifetime = 0.8f;
        idle->speed = 0.6f;
        idle->startSize = 0.07f;
        idle->colors = {engine::Color::Hex(0xFFF3A6), engine::Color::White()};
        bay->vipIdleEffect = idle;
    } else {
        GameObject* open = Child("Open", root);
        bay->display = open->AddComponent<engine::SpriteRenderer>(BoardArt::kBayOpen);
        bay->parkingOpen = open;
        GameObject* lock = Child("Lock", root);
        lock->AddComponent<engine::SpriteRenderer>(BoardArt::kBayLock);
        bay->parkingLock = lock;
        bay->lockedTouch = AddCollider(Child("Touch", root), L.layers.touch, true, shapes::Box({0, 0}, L.baySize));
    }
    GameObject* entrance = Child("Entrance", root);
    // A world position: all bays share the entrance height but keep their own x and depth. A bay
    // at (1.5, 4) with bayEntranceY 2 gets its entrance at (1.5, 2, 4).
    entrance->transform().SetPosition({at.x, L.bayEntranceY, at.y});
    bay->entrance = &entrance->transform();
    bay->sortingGroup = root->AddComponent<engine::SortingGroup>();
    bay->sortingGroup->sortingOrder = L.liftSortingOrder;
    bay->sortingGroup->SetEnabled(false);
    // Called last, when the looks, entrance and sorting group are all assigned. Each bay starts
    // out locked, the VIP one included.
    bay->Lock();
    return bay;
}

WarningSpace* BuildWarning(const BoardLayout& L) {
    namespace ui = engine::ui;
    ui::Canvas* canvas = ui::CreateCanvas("Warning Canvas", 50);
    GameObject* banner = ui::CreateUIObject("WarningSpace", canvas->gameObject());
    ui::Place(banner->GetComponent<ui::RectTransform>(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Zero size plus anchors on opposite corners makes the banner fill its parent. The order
    // matters: Place sets a single anchor point, so calling it after SetAnchors would collapse the
    // banner again. The panel and label below use the same two steps.
    banner->GetComponent<ui::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    auto* group = banner->AddComponent<ui::CanvasGroup>();
    // The banner covers the whole screen, so it must let touches through to the board while it
    // shows.
    group->SetBlocksRaycasts(false);

    GameObject* box = ui::CreateUIObject("Container", banner);
    auto* rt = box->GetComponent<ui::RectTransform>();
    ui::Place(rt, {0.5f, 0.5f}, {0.5f, 0.5f}, L.warningInitPos, {820, 150});
    ui::Image* panel = ui::CreateImage("Panel", box, "", engine::Color(0.75f, 0.12f, 0.12f, 0.92f));
    ui::Place(panel->rectTransform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel->rectTransform()->SetAnchors({0, 0}, {1, 1});
    panel->SetRaycastTarget(false);
    ui::Text* text = ui::CreateText("Label", box, "Only one parking space left!", 46, engine::Color::White());
    ui::Place(text->rectTransform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    text->rectTransform()->SetAnchors({0, 0}, {1, 1});
    text->fontStyle = ui::FontStyle::Bold;
    text->SetRaycastTarget(false);

    auto* warning = banner->AddComponent<WarningSpace>();
    warning->canvasGroup = group;
    warning->container = rt;
    warning->initPos = L.warningInitPos;
    warning->duration = L.warningDuration;
    // Hidden only after its fields are set, and it stays so until it is activated. The canvas
    // above it remains active.
    banner->SetActive(false);
    return warning;
}

// The pairs are global to the physics engine. Every combination of the six layers is cleared first
// and four are then switched on; the other way round the clearing would wipe them. Touch and inert
// end up with no pair. The layer numbers have to differ, since layers with the same number would
// share their pairs.
void SetLayerPairs(const BoardLayers& l) {
    const int layers[] = {l.car, l.carMove, l.touch, l.obstacle, l.road, l.inert};
    for (int a : layers)
        for (int b : layers) engine::Physics2D::SetLayerCollision(a, b, false);
    // A standing or bumping car meets cars, walls and road strips; a car running off
    // the board meets only the road.
    engine::Physics2D::SetLayerCollision(l.car, l.car, true);
    engine::Physics2D::SetLayerCollision(l.car, l.obstacle, true);
    engine::Physics2D::SetLayerCollision(l.car, l.road, true);
    engine::Physics2D::SetLayerCollision(l.carMove, l.road, true);
}

}  // namespace

std::shared_ptr<const BoardAssets> BoardAssets::Make(BoardLayout layout, CarSO carSO) {
    auto a = std::make_shared<BoardAssets>();
    // The curve must be copied before the next statement moves the layout away.
    a->curve = std::make_shared<engine::AnimationCurve>(layout.carCurve);
    a->layout = std::move(layout);
    a->carSO = std::move(carSO);
    return a;
}

std::shared_ptr<const BoardAssets> BoardAssets::Load() { return Make(BoardLayout::Load(), CarSO::Load()); }

// Outline of a car of this size as it leaves in this facing, taken from its touch shape and shrunk
// to 90 percent. The right-hand facings mirror x: the point (1, 0.5) becomes (-0.9, 0.45) for
// Right and (0.9, 0.45) for Top. If the table has no entry, the result is empty.
std::vector<Vec2> BoardBuilder::ExitShape(const CarSO& table, Direction facing, CarSize size) {
    const ColliderConfig* cfg = table.GetColliderConfig(facing, size);
    std::vector<Vec2> out;
    if (!cfg) return out;
    const bool mirrored = facing == Direction::TopRight || facing == Direction::Right || facing == Direction::DownRight;
    for (Vec2 p : cfg->touchCollider) out.push_back(Vec2{mirrored ? -p.x : p.x, p.y} * 0.9f);
    return out;
}

void BoardBuilder::Prepare(const std::shared_ptr<const BoardAssets>& assets, GameVariables& vars) {
    CarArt::RegisterSprites(assets->carSO, assets->layout.baySize);
    BoardArt::RegisterSprites(assets->layout);
    RegisterScenerySprites(assets->layout);
    SetLayerPairs(assets->layout.layers);
    auto& templates = engine::Templates::Global();
    // The closure owns a share of the assets, so they live at least as long as the template stays
    // registered.
    templates.Register(Car::kTemplate, [assets](GameObject* parent) { return BuildCar(assets, parent); });
    // The garage closures copy this pointer, and g by value, because they run after Prepare has
    // returned.
    GameVariables* v = &vars;
    for (const GarageTemplateLayout& g : assets->layout.garages)
        templates.Register("Board/Garage" + EnumName(g.direction),
                           [assets, g, v](GameObject* parent) { return BuildGarage(assets, g, v, parent); });
}

BoardObjects BoardBuilder::Build(const std::shared_ptr<const BoardAssets>& assets, GameVariables& vars) {
    Prepare(assets, vars);
    const BoardLayout& L = assets->layout;
    BoardObjects out;
    out.root = GameObject::Create("Board");

    GameObject* camGo = GameObject::Create("Main Camera", out.root);
    camGo->transform().SetPosition({L.cameraPosition.x, L.cameraPosition.y, -10});
    out.camera = camGo->AddComponent<engine::Camera>();
    out.camera->orthographicSize = L.orthographicSize;
    out.camera->backgroundColor = L.background;

    GameObject* ground = GameObject::Create("Ground", out.root);
    // Placed far behind everything else, so the backdrop is drawn under the bays and cars.
    ground->transform().SetPosition({0, 0, 1000});
    auto* backdrop = ground->AddComponent<BoardBackdrop>();
    // Points at the layout inside the assets but shares ownership of the whole, so nothing is
    // copied and the layout can't vanish while the backdrop draws it.
    backdrop->layout = std::shared_ptr<const BoardLayout>(assets, &assets->layout);
    backdrop->cacheable = true;  // drawn from the layout alone
    out.scenery = BoardScenery::Build(out.root);

    GameObject* bays = GameObject::Create("Bays", out.root);
    // out.bays keeps the layout's order, so index i and the name "Bay i" refer to the same layout
    // entry.
    for (size_t i = 0; i < L.bays.size(); ++i)
        out.bays.push_back(BuildBay(assets, bays, "Bay " + std::to_string(i), L.bays[i], false));
    if (L.hasVipBay) out.vipBay = BuildBay(assets, bays, "Bay VIP", L.vipBay, true);

    GameObject* roads = GameObject::Create("Road", out.root);
    for (const RoadStripLayout& strip : L.roads) {
        GameObject* go = GameObject::Create(strip.name.empty() ? "Strip" : strip.name, roads);
        go->transform().SetPosition({strip.area.Center().x, strip.area.Center().y, 0});
        // The box is centred on the strip object, which stands at the middle of the area: an area
        // at x = 2, y = 1 of 4 x 2 puts the object at (4, 2) with a box reaching 2 and 1 to each
        // side.
        AddCollider(go, L.layers.road, true, shapes::Box({0, 0}, {strip.area.w, strip.area.h}));
        auto* road = go->AddComponent<Boundary>();
        // Nodes are appended in layout order, which is the order of the path. Their positions are
        // world ones, so the strip's own place doesn't shift them.
        for (size_t k = 0; k < strip.nodes.size(); ++k) {
            GameObject* node = GameObject::Create("Node " + std::to_string(k), go);
            node->transform().SetPosition({strip.nodes[k].position.x, strip.nodes[k].position.y, 0});
            // A negative direction marks a node without a facing; it stays in the path but gets no
            // PointDirect.
            if (strip.nodes[k].direction >= 0)
                node->AddComponent<PointDirect>(static_cast<Direction>(strip.nodes[k].direction));
            road->nodePathBoundary.push_back(&node->transform());
        }
        out.roads.push_back(road);
    }
    GameObject* walls = GameObject::Create("Obstacles", out.root);
    for (const engine::Rect& r : L.obstacles) {
        GameObject* go = GameObject::Create("Wall", walls);
        go->transform().SetPosition({r.Center().x, r.Center().y, r.Center().y});
        // Solid but without a renderer, as the backdrop draws the walls from the same rectangles.
        AddCollider(go, L.layers.obstacle, false, shapes::Box({0, 0}, {r.w, r.h}));
    }

    GameObject* cars = GameObject::Create("Cars", out.root);
    GameObject* exit = GameObject::Create("ParkingEntrance", out.root);
    exit->transform().SetPosition({L.parkingEntrance.x, L.parkingEntrance.y, 0});

    out.warning = BuildWarning(L);

    GameObject* managers = GameObject::Create("Managers", out.root);
    // The fields are set after AddComponent returns, so nothing the manager does while being added
    // can rely on them.
    out.board = managers->AddComponent<ParkingLotManager>();
    out.board->carSO = &assets->carSO;
    out.board->vars = &vars;
    out.board->warningSpace = out.warning;
    out.board->parkingSpaces = out.bays;
    out.board->vipParkingSpace = out.vipBay;
    // The VIP bay joins the manager's own list only if the layout asks for it, and then comes
    // last, after the normal bays. out.bays stays without it either way.
    if (out.vipBay && L.vipListed) out.board->parkingSpaces.push_back(out.vipBay);
    out.board->carContainer = &cars->transform();
    out.board->parkingEntrance = &exit->transform();
    out.board->keepAlive = assets;

    out.gameplay = managers->AddComponent<GameplayManager>();
    out.gameplay->vars = &vars;
    out.gameplay->cam = out.camera;
    // Picking looks at the touch layer alone, which holds the cars' touch areas and the touch
    // boxes of the normal bays.
    out.gameplay->touchLayer = L.layers.touchMask();
    managers->AddComponent<SoundManager>(&vars);
    managers->AddComponent<EffectManager>(&vars);
    managers->AddComponent<BoosterManager>();
    managers->AddComponent<TutorialManager>();
    return out;
}

}  // namespace game
