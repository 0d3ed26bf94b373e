// The library checks: each uses its library the way the game does, and says what it saw.
#include "checks.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <btBulletDynamicsCommon.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace smoke {

// Runs small end-to-end exercises of the JSON, SQLite, Bullet, SDL_mixer, glm and stb libraries
// and tallies how they went. The checks share no state: each builds what it needs and hands back a
// Failure, whose text is the reason when something differs. RunLibraryChecks calls them in turn
// and passes each result to Tally::Report, which counts and prints it. An exception that escapes a
// check is turned into a failure too, so one broken library does not hide the results of the rest.
Failure CheckJsonAndExceptions() {
  const auto doc = nlohmann::json::parse(R"({"coins": 42, "name": "box", "lanes": [1, 2, 3]})");
  if (doc.at("coins").get<int>() != 42 || doc.at("lanes").size() != 3) return "parsed values differ";
  try {
    (void)nlohmann::json::parse("{\"coins\": ");
  } catch (const nlohmann::json::parse_error& e) {
    // Reaching this handler is the point of the check, so the passing result is returned from
    // here. dump() without an indent writes no spaces, hence the tight "name":"box".
    return doc.dump().find("\"name\":\"box\"") != std::string::npos ? "" : "dump differs";
  }
  return "a broken document threw nothing: exceptions are not caught";
}

Failure CheckSqlite() {
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(":memory:", &raw, flags, nullptr) != SQLITE_OK) return "open failed";
  // Declared before the statements below, which are finalized before the function returns:
  // sqlite3_close refuses a connection that still has open statements.
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, sqlite3_close);
  char* error = nullptr;
  if (sqlite3_exec(db.get(), "CREATE TABLE kv (k TEXT PRIMARY KEY, v TEXT);", nullptr, nullptr, &error) != SQLITE_OK) {
    // Take the text before sqlite3_free releases the buffer it points to.
    Failure why = error ? error : "create failed";
    sqlite3_free(error);
    return why;
  }
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v2(db.get(), "INSERT INTO kv VALUES (?1, ?2);", -1, &put, nullptr);
  sqlite3_bind_text(put, 1, "best", -1, SQLITE_STATIC);
  sqlite3_bind_text(put, 2, "1234", -1, SQLITE_STATIC);
  const int stepped = sqlite3_step(put);
  sqlite3_finalize(put);
  if (stepped != SQLITE_DONE) return sqlite3_errmsg(db.get());
  sqlite3_stmt* get = nullptr;
  sqlite3_prepare_v2(db.get(), "SELECT v FROM kv WHERE k = 'best';", -1, &get, nullptr);
  Failure why = "row not read back";
  if (sqlite3_step(get) == SQLITE_ROW &&
      std::string(reinterpret_cast<const char*>(sqlite3_column_text(get, 0))) == "1234") {
    why.clear();
  }
  sqlite3_finalize(get);
  std::printf("smoke: sqlite %s\n", sqlite3_libversion());
  return why;
}

Failure CheckBullet() {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));

  // Box shapes take half extents: a half height of 1 centred at y=-1 puts the floor's top at y=0.
  btBoxShape floorShape(btVector3(10, 1, 10));
  btDefaultMotionState floorMotion(btTransform(btQuaternion::getIdentity(), btVector3(0, -1, 0)));
  // Mass 0 makes the body static, so gravity leaves it in place.
  btRigidBody floor(btRigidBody::btRigidBodyConstructionInfo(0, &floorMotion, &floorShape));
  world.addRigidBody(&floor);

  btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
  btVector3 inertia;
  boxShape.calculateLocalInertia(1, inertia);
  btDefaultMotionState boxMotion(btTransform(btQuaternion::getIdentity(), btVector3(0, 5, 0)));
  btRigidBody box(btRigidBody::btRigidBodyConstructionInfo(1, &boxMotion, &boxShape, inertia));
  world.addRigidBody(&box);

  // 200 steps of 0.02 s simulate 4 s. The fall from y=5 to y=0.5 takes about 0.96 s, which leaves
  // some 3 s to settle.
  for (int i = 0; i < 200; ++i) world.stepSimulation(0.02f, 1, 0.02f);  // the game's fixed step
  const float y = box.getCenterOfMassPosition().y();
  // The world holds plain pointers to the bodies, which are destroyed before it, so they are taken
  // out first.
  world.removeRigidBody(&box);
  world.removeRigidBody(&floor);
  std::printf("smoke: bullet box rests at y=%.3f\n", static_cast<double>(y));
  // Resting on the floor at y=0, the box's centre sits at its half height, 0.5.
  return std::fabs(y - 0.5f) < 0.05f ? "" : "the box did not come to rest on the floor";
}

Failure CheckMixerDecoders() {
  const int wanted = MIX_INIT_MP3;
  // Mix_Init returns a mask of decoders, so only the wanted bit is compared.
  if ((Mix_Init(wanted) & wanted) != wanted) return std::string("MP3 missing: ") + Mix_GetError();
  SDL_version linked;
  SDL_GetVersion(&linked);
  const SDL_version* mixer = Mix_Linked_Version();
  std::printf("smoke: SDL %d.%d.%d, SDL_mixer %d.%d.%d\n", linked.major, linked.minor, linked.patch,
              mixer->major, mixer->minor, mixer->patch);
  return "";
}

Failure CheckHeaderOnly() {
  const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 360.0f / 740.0f, 0.1f, 100.0f);
  const glm::vec4 clip = projection * glm::vec4(0, 0, -10, 1);
  // A perspective projection puts the distance ahead of the camera in w: z=-10 gives 10.
  if (!(clip.w > 9.99f && clip.w < 10.01f)) return "glm projection differs";

  std::ifstream in("/smoke/DejaVuSans.ttf", std::ios::binary);
  const std::vector<unsigned char> ttf{std::istreambuf_iterator<char>(in), {}};
  stbtt_fontinfo font;
  // The font info keeps pointing into `ttf`, so that buffer must outlive it.
  if (ttf.empty() || !stbtt_InitFont(&font, ttf.data(), 0)) return "embedded font not read";
  // Glyph index 0 means the font lacks the character.
  if (stbtt_FindGlyphIndex(&font, 'A') == 0) return "font has no 'A'";

  const unsigned char pixels[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  std::vector<unsigned char> png;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        // Appending keeps the output whole however many pieces the writer delivers.
        out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
      },
      &png, 2, 2, 3, pixels, 6);
  return png.size() > 8 && png[1] == 'P' && png[2] == 'N' && png[3] == 'G' ? "" : "PNG not written";
}

void Tally::Report(const char* name, const Failure& failure) {
  if (failure.empty()) {
    ++passed;
    std::printf("smoke: %s ok\n", name);
  } else {
    ++failed;
    std::fprintf(stderr, "smoke: %s FAILED: %s\n", name, failure.c_str());
  }
}

void RunLibraryChecks(Tally& tally) {
  const auto run = [&](const char* name, Failure (*check)()) {
    try {
      // check() runs before Report is entered, so a check that throws is counted once, by the
      // handler.
      tally.Report(name, check());
    } catch (const std::exception& e) {
      tally.Report(name, std::string("threw ") + e.what());
    }
  };
  run("json", CheckJsonAndExceptions);
  run("sqlite", CheckSqlite);
  run("bullet", CheckBullet);
  run("mixer decoders", CheckMixerDecoders);
  run("header-only", CheckHeaderOnly);
}

}  // namespace smoke
