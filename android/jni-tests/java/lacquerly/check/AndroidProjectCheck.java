package lacquerly.check;

import java.io.DataInputStream;
import java.io.File;
import java.io.FileInputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.xml.parsers.DocumentBuilderFactory;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;

/**
 * Reads the Android project as the build tools would and checks that its parts agree:
 * the manifest names the game's activity (an SDL activity, in portrait, launched), the
 * gallery permission per Android version, and a file provider that hands out the share
 * copies only; the launcher icon in every density and as an adaptive icon; the Gradle file
 * builds the native part from this repository's Android source set with SDL's Java side and
 * links it with the libwebp libraries that source set includes (built from libwebp's source
 * tree, statically), and packs the game's assets (the display font among them) and the rasterised art where
 * the game looks for them. Run with the compiled classes on the class path and the
 * project folder as argument; prints each failure and exits 1 when there is one.
 */
public final class AndroidProjectCheck {
    private static final String ANDROID = "http://schemas.android.com/apk/res/android";

    private final File project;
    private final List<String> failures = new ArrayList<>();
    private int checks;

    private AndroidProjectCheck(File project) {
        this.project = project;
    }

    public static void main(String[] args) throws Exception {
        AndroidProjectCheck check = new AndroidProjectCheck(new File(args[0]));
        check.run();
        for (String failure : check.failures) System.out.println("FAILED: " + failure);
        System.out.println(check.checks + " checks, " + check.failures.size() + " failed");
        System.exit(check.failures.isEmpty() ? 0 : 1);
    }

    private void run() throws Exception {
        File main = new File(project, "app/src/main");
        Document manifest = parse(new File(main, "AndroidManifest.xml"));
        String gradle = read(new File(project, "app/build.gradle"));
        checkActivity(manifest, gradle);
        checkPermissions(manifest);
        checkProvider(manifest, main);
        checkLabel(manifest, main);
        checkBackup(manifest, main);
        checkGradle(gradle);
        checkIcons(manifest, main);
        checkPackedAssets(gradle);
        checkNativeSources(gradle);
        checkLibWebP();
        checkNothingInstalled();
    }

    private void checkActivity(Document manifest, String gradle) {
        List<Element> activities = elements(manifest.getDocumentElement(), "activity");
        expect(activities.size() == 1, "one activity, not " + activities.size());
        if (activities.isEmpty()) return;
        Element activity = activities.get(0);
        String name = attr(activity, "name");
        String namespace = gradleValue(gradle, "namespace");
        if (name.startsWith(".")) name = namespace + name;
        try {
            Class<?> cls = Class.forName(name);
            expect(Class.forName("org.libsdl.app.SDLActivity").isAssignableFrom(cls),
                   name + " is an SDL activity");
        } catch (ClassNotFoundException e) {
            expect(false, "the activity class " + name + " exists");
        }
        expect("portrait".equals(attr(activity, "screenOrientation")), "the activity is in portrait");
        expect("true".equals(attr(activity, "exported")), "the launcher activity is exported");
        boolean launcher = false;
        for (Element filter : elements(activity, "intent-filter")) {
            boolean isMain = false;
            boolean isLauncher = false;
            for (Element action : elements(filter, "action"))
                isMain |= "android.intent.action.MAIN".equals(attr(action, "name"));
            for (Element category : elements(filter, "category"))
                isLauncher |= "android.intent.category.LAUNCHER".equals(attr(category, "name"));
            launcher |= isMain && isLauncher;
        }
        expect(launcher, "the activity is the launcher's");
    }

    private void checkPermissions(Document manifest) {
        Element storage = null;
        for (Element permission : elements(manifest.getDocumentElement(), "uses-permission")) {
            String name = attr(permission, "name");
            expect(name.equals("android.permission.INTERNET") || name.equals("android.permission.WRITE_EXTERNAL_STORAGE"),
                   "only the permissions the game uses (the network, the gallery): " + name);
            if (name.equals("android.permission.WRITE_EXTERNAL_STORAGE")) storage = permission;
            expect(!name.equals("android.permission.READ_EXTERNAL_STORAGE")
                       && !name.equals("android.permission.READ_MEDIA_IMAGES")
                       && !name.equals("android.permission.MANAGE_EXTERNAL_STORAGE"),
                   "no permission to read other apps' pictures: " + name);
        }
        expect(storage != null, "the storage permission for writing the gallery up to Android 10");
        if (storage != null) {
            expect("29".equals(attr(storage, "maxSdkVersion")), "the storage permission ends with Android 10 (29)");
        }
        Element application = elements(manifest.getDocumentElement(), "application").get(0);
        expect("true".equals(attr(application, "requestLegacyExternalStorage")),
               "Android 10 keeps writing the gallery by path (legacy storage)");
    }

    private void checkProvider(Document manifest, File main) throws Exception {
        List<Element> providers = elements(manifest.getDocumentElement(), "provider");
        expect(providers.size() == 1, "one file provider");
        if (providers.isEmpty()) return;
        Element provider = providers.get(0);
        expect("androidx.core.content.FileProvider".equals(attr(provider, "name")), "the provider is FileProvider");
        expect("${applicationId}.fileprovider".equals(attr(provider, "authorities")),
               "the provider's authority is the application id + .fileprovider");
        expect("false".equals(attr(provider, "exported")), "the provider is not exported");
        expect("true".equals(attr(provider, "grantUriPermissions")), "the provider grants read access per request");
        String paths = null;
        for (Element data : elements(provider, "meta-data"))
            if ("android.support.FILE_PROVIDER_PATHS".equals(attr(data, "name"))) paths = attr(data, "resource");
        expect(paths != null && paths.startsWith("@xml/"), "the provider names its paths resource");
        if (paths == null || !paths.startsWith("@xml/")) return;
        File pathsFile = new File(main, "res/xml/" + paths.substring(5) + ".xml");
        expect(pathsFile.isFile(), "the paths resource " + pathsFile.getName() + " exists");
        if (!pathsFile.isFile()) return;
        NodeList entries = parse(pathsFile).getDocumentElement().getChildNodes();
        List<String> shared = new ArrayList<>();
        for (int i = 0; i < entries.getLength(); ++i) {
            if (!(entries.item(i) instanceof Element)) continue;
            Element entry = (Element) entries.item(i);
            shared.add(entry.getTagName() + ":" + entry.getAttribute("path"));
        }
        expect(shared.equals(List.of("files-path:TempImages/")),
               "the provider hands out the share copies (files/TempImages/) and nothing else: " + shared);
    }

    private void checkLabel(Document manifest, File main) throws Exception {
        Element application = elements(manifest.getDocumentElement(), "application").get(0);
        String label = attr(application, "label");
        expect(label.startsWith("@string/"), "the label is a string resource");
        boolean found = false;
        NodeList strings = parse(new File(main, "res/values/strings.xml")).getElementsByTagName("string");
        for (int i = 0; i < strings.getLength(); ++i)
            found |= ((Element) strings.item(i)).getAttribute("name").equals(label.substring("@string/".length()));
        expect(found, "the label " + label + " is defined");
    }

    // What the backup leaves out is what the game makes again by itself; what it keeps is the
    // player's own (settings, designs). The names are read from the game's sources, so that a
    // renamed folder cannot slip out of the rules unnoticed.
    private void checkBackup(Document manifest, File main) throws Exception {
        Element application = elements(manifest.getDocumentElement(), "application").get(0);
        String fullBackup = attr(application, "fullBackupContent");
        String extraction = attr(application, "dataExtractionRules");
        expect(fullBackup.startsWith("@xml/"), "the backup rules up to Android 11 are a resource");
        expect(extraction.startsWith("@xml/"), "the backup rules from Android 12 are a resource");
        if (!fullBackup.startsWith("@xml/") || !extraction.startsWith("@xml/")) return;
        File src = new File(project, "../src");
        List<String> left = List.of(
            sourceConstant(src, "platform/sdk/Sdk.cpp", "kRemoteConfigCache").replaceFirst("^/", ""),
            sourceConstant(src, "nail_editor/PaintUndoManager.h", "kCacheFolderName").replaceFirst("^/", "") + "/",
            sourceConstant(src, "showcase/DialogSavePictureManager.h", "kShareFolder") + "/");
        List<String> kept = List.of("settings.json",
                                    sourceConstant(src, "design/DesignStore.h", "kAlbumFolder") + "/",
                                    sourceConstant(src, "design/DesignStore.h", "kInProgressFolder") + "/");
        Document full = parse(new File(main, "res/xml/" + fullBackup.substring(5) + ".xml"));
        expect(full.getDocumentElement().getTagName().equals("full-backup-content"), "full-backup-content rules");
        checkRules("up to Android 11", full.getDocumentElement(), left, kept);
        Document rules = parse(new File(main, "res/xml/" + extraction.substring(5) + ".xml"));
        expect(rules.getDocumentElement().getTagName().equals("data-extraction-rules"), "data-extraction rules");
        for (String part : List.of("cloud-backup", "device-transfer")) {
            List<Element> found = elements(rules.getDocumentElement(), part);
            expect(found.size() == 1, "one " + part + " section");
            if (found.size() == 1) checkRules(part, found.get(0), left, kept);
        }
    }

    private void checkRules(String which, Element rules, List<String> left, List<String> kept) {
        List<String> excluded = new ArrayList<>();
        for (Element exclude : elements(rules, "exclude")) {
            expect("file".equals(exclude.getAttribute("domain")), which + ": excludes are in the files folder");
            excluded.add(exclude.getAttribute("path"));
        }
        expect(elements(rules, "include").isEmpty(), which + ": no include list, so nothing else is left out");
        for (String path : left) expect(excluded.contains(path), which + ": leaves out " + path);
        for (String path : kept) expect(!excluded.contains(path), which + ": keeps " + path);
    }

    // The string value of `name = "..."` in a source file of the game; "" (a failure) when missing.
    private String sourceConstant(File src, String file, String name) throws Exception {
        Matcher m = Pattern.compile(name + "\\s*=\\s*\"([^\"]*)\"").matcher(read(new File(src, file)));
        boolean found = m.find();
        expect(found, file + " defines " + name);
        return found ? m.group(1) : "";
    }

    private void checkGradle(String gradle) {
        expect("com.lacquerly.game".equals(gradleValue(gradle, "namespace")), "the namespace is com.lacquerly.game");
        expect("com.lacquerly.game".equals(gradleValue(gradle, "applicationId")),
               "the application id is com.lacquerly.game, the file provider's authority");
        File app = new File(project, "app");
        expect(new File(app, gradleValue(gradle, "path")).isFile(), "the native build's CMake file exists");
        File assets = new File(app, gradleValue(gradle, "assets.srcDirs = \\["));
        expect(new File(assets, "config/services.json").isFile(), "the package's assets are the game's assets");
        expect(gradle.contains("'jni/SDL/android-project/app/src/main/java'"), "SDL's Java side is built from jni/SDL");
        expect(new File(app, "proguard-rules.pro").isFile(), "the shrinker's rules exist");
    }

    private static final String[] DENSITIES = {"mdpi", "hdpi", "xhdpi", "xxhdpi", "xxxhdpi"};
    private static final int[] PIXELS_PER_4DP = {4, 6, 8, 12, 16};

    // Android 5 to 7 show the square icon of the density; Android 8 on the adaptive icon's
    // two layers of 108 dp, which the launcher masks.
    private void checkIcons(Document manifest, File main) throws Exception {
        Element application = elements(manifest.getDocumentElement(), "application").get(0);
        expect("@mipmap/ic_launcher".equals(attr(application, "icon")), "the application's icon is @mipmap/ic_launcher");
        File adaptive = new File(main, "res/mipmap-anydpi-v26/ic_launcher.xml");
        expect(adaptive.isFile(), "the adaptive icon for Android 8 and later");
        if (adaptive.isFile()) {
            Element icon = parse(adaptive).getDocumentElement();
            expect("adaptive-icon".equals(icon.getTagName()), "ic_launcher.xml is an adaptive icon");
            for (String layer : List.of("background", "foreground")) {
                List<Element> found = elements(icon, layer);
                expect(found.size() == 1 && ("@mipmap/ic_launcher_" + layer).equals(attr(found.get(0), "drawable")),
                       "the adaptive icon's " + layer + " is @mipmap/ic_launcher_" + layer);
            }
        }
        for (int i = 0; i < DENSITIES.length; ++i) {
            File folder = new File(main, "res/mipmap-" + DENSITIES[i]);
            checkPng(new File(folder, "ic_launcher.png"), 48 * PIXELS_PER_4DP[i] / 4);
            checkPng(new File(folder, "ic_launcher_foreground.png"), 108 * PIXELS_PER_4DP[i] / 4);
            checkPng(new File(folder, "ic_launcher_background.png"), 108 * PIXELS_PER_4DP[i] / 4);
        }
    }

    private void checkPng(File png, int side) throws Exception {
        expect(png.isFile(), png.getParentFile().getName() + "/" + png.getName() + " exists");
        if (!png.isFile()) return;
        try (DataInputStream in = new DataInputStream(new FileInputStream(png))) {
            byte[] head = new byte[16];
            in.readFully(head);
            int width = in.readInt();
            int height = in.readInt();
            boolean isPng = (head[0] & 0xff) == 0x89 && head[1] == 'P' && head[12] == 'I' && head[15] == 'R';
            expect(isPng && width == side && height == side,
                   png.getParentFile().getName() + "/" + png.getName() + " is a " + side + " x " + side + " PNG, not "
                       + width + " x " + height);
        }
    }

    // The packed assets are what the game opens on a phone: the display font by the name the
    // font library gives it, and the rasterised art under the game's Android raster root.
    private void checkPackedAssets(String gradle) throws Exception {
        File app = new File(project, "app");
        File src = new File(project, "../src");
        Matcher dirs = Pattern.compile("assets\\.srcDirs\\s*=\\s*\\[([^\\]]*)\\]").matcher(gradle);
        expect(dirs.find(), "the Gradle file sets assets.srcDirs");
        List<String> assetDirs = new ArrayList<>();
        if (dirs.find(0)) {
            Matcher quoted = Pattern.compile("'([^']*)'").matcher(dirs.group(1));
            while (quoted.find()) assetDirs.add(quoted.group(1));
        }
        // The font is not kept in the repository: scripts/install-deps copies it into the assets.
        String font = sourceConstant(src, "platform/FontLibrary.h", "kBundledFile");
        String installDeps = read(new File(project, "../scripts/install-deps"));
        expect(!font.isEmpty() && installDeps.contains("assets/fonts/" + font),
               "scripts/install-deps puts the font the font library opens by name, " + font + ", into assets/fonts/");
        File fonts = new File(project, "../assets/fonts");
        if (fonts.isDirectory()) {
            expect(new File(fonts, font).isFile(), "the bundled font assets/fonts/" + font + " is there to be packed");
        }
        expect(assetDirs.contains("../../assets"), "the game's assets folder is packed");
        String ignored = gradleValue(gradle, "ignoreAssetsPattern");
        expect(!ignored.contains("ttf") && !ignored.contains("fonts"), "the fonts are not left out of the package");

        String rasterFolder = sourceConstant(src, "platform/AssetLoader.h", "kAndroidRasterFolder");
        Matcher task = Pattern.compile("tasks\\.register\\('rasteriseArt',\\s*Exec\\)\\s*\\{(.*?)\\n\\}", Pattern.DOTALL)
                           .matcher(gradle);
        expect(task.find(), "a rasteriseArt task runs a program");
        if (!task.find(0)) return;
        String body = task.group(1);
        expect(body.contains("'--assets', art.path") && body.contains("'--out', out.path"),
               "the rasteriseArt task runs the tool with --assets and --out");
        expect(gradle.contains("rasterise_art"), "the tool is the game's rasterise_art");
        Matcher art = Pattern.compile("def art = file\\('([^']*)'\\)").matcher(body);
        expect(art.find() && art.group(1).equals("../../assets"), "the art rasterised is the game's assets");
        Matcher out = Pattern.compile("def out = file\\('([^']*)'\\)").matcher(body);
        boolean hasOut = out.find();
        expect(hasOut, "the rasteriseArt task names its output folder");
        if (hasOut) {
            String folder = out.group(1);
            int slash = folder.lastIndexOf('/');
            expect(slash > 0 && assetDirs.contains(folder.substring(0, slash)),
                   "the rasterised art's parent folder " + folder + " is packed as assets");
            expect(folder.substring(slash + 1).equals(rasterFolder),
                   "the rasterised art is packed under " + rasterFolder + "/, the game's raster root on Android");
        }
        expect(Pattern.compile("tasks\\.named\\('preBuild'\\)\\s*\\{\\s*dependsOn rasteriseArt\\s*\\}").matcher(gradle).find(),
               "the art is rasterised before every build of the package");
    }

    // The native part compiles the Android source set stated once in cmake/AndroidSources.cmake,
    // for the Android version the package starts at.
    private void checkNativeSources(String gradle) throws Exception {
        String sources = read(new File(project, "../cmake/AndroidSources.cmake"));
        String jni = read(new File(project, "app/jni/CMakeLists.txt"));
        expect(jni.contains("include(${LACQUERLY_ROOT}/cmake/AndroidSources.cmake)")
                   && jni.contains("lacquerly_android_sources(game_sources ${LACQUERLY_ROOT})")
                   && jni.contains("add_library(main SHARED ${game_sources})"),
               "the native library main is built from the Android source set");
        Matcher api = Pattern.compile("set\\(LACQUERLY_ANDROID_MIN_API (\\d+)\\)").matcher(sources);
        Matcher minSdk = Pattern.compile("minSdk (\\d+)").matcher(gradle);
        boolean both = api.find() && minSdk.find();
        expect(both, "the source set's API level and the package's minSdk are both set");
        if (both) {
            expect(api.group(1).equals(minSdk.group(1)),
                   "the host check's API level " + api.group(1) + " is the package's minSdk " + minSdk.group(1));
        }
    }

    // The time-lapse's animated WebP is made on a phone too: the Android source set includes
    // libwebp's headers, and the native build makes each library they belong to from libwebp's
    // source tree, statically (the activity loads no libwebp), and links it into main.
    private static final List<String[]> WEBP_LIBRARIES = List.of(
        new String[] {"webp/encode.h", "webp"}, new String[] {"webp/decode.h", "webp"},
        new String[] {"webp/mux.h", "libwebpmux"}, new String[] {"webp/demux.h", "webpdemux"});

    private void checkLibWebP() throws Exception {
        File src = new File(project, "../src");
        List<String> included = new ArrayList<>();
        Pattern include = Pattern.compile("#include\\s*<(webp/[a-z_]+\\.h)>");
        List<File> sources = new ArrayList<>();
        try (var walk = Files.walk(src.toPath())) {
            walk.filter(p -> p.toString().endsWith(".cpp") && !p.toString().contains("/platform/desktop/"))
                .forEach(p -> sources.add(p.toFile()));
        }
        for (File source : sources) {
            Matcher m = include.matcher(read(source));
            while (m.find()) if (!included.contains(m.group(1))) included.add(m.group(1));
        }
        expect(included.contains("webp/mux.h") && included.contains("webp/demux.h"),
               "the Android source set makes and reads animated WebPs (includes webp/mux.h and webp/demux.h): "
                   + included);

        String jni = read(new File(project, "app/jni/CMakeLists.txt"));
        File wiringFile = new File(project, "app/jni/LibWebP.cmake");
        expect(wiringFile.isFile(), "app/jni/LibWebP.cmake builds libwebp");
        if (!wiringFile.isFile()) return;
        String wiring = read(wiringFile);
        expect(jni.contains("include(${CMAKE_CURRENT_SOURCE_DIR}/LibWebP.cmake)"), "the native build includes LibWebP.cmake");
        Matcher dir = Pattern.compile("set\\(LACQUERLY_LIBWEBP_DIR \\$\\{CMAKE_CURRENT_SOURCE_DIR\\}/([A-Za-z_]+) CACHE PATH")
                          .matcher(jni);
        boolean hasDir = dir.find();
        expect(hasDir && jni.contains("lacquerly_add_libwebp(${LACQUERLY_LIBWEBP_DIR})"),
               "the native build makes libwebp from the folder LACQUERLY_LIBWEBP_DIR names");
        if (hasDir) {
            String docs = read(new File(project, "../docs/ANDROID.md"));
            expect(docs.contains("| `" + dir.group(1) + "` |"),
                   "docs/ANDROID.md lists the folder " + dir.group(1) + " among the source trees to place");
        }
        Matcher mainLinks = Pattern.compile("target_link_libraries\\(main PRIVATE([^)]*)\\)").matcher(jni);
        expect(mainLinks.find() && mainLinks.group(1).contains(" lacquerly_libwebp "), "main is linked with lacquerly_libwebp");
        Matcher links = Pattern.compile("target_link_libraries\\(lacquerly_libwebp INTERFACE([^)]*)\\)").matcher(wiring);
        boolean hasLinks = links.find();
        expect(hasLinks, "lacquerly_libwebp names the libwebp libraries");
        List<String> linked = hasLinks ? List.of(links.group(1).trim().split("\\s+")) : List.of();
        for (String[] library : WEBP_LIBRARIES) {
            if (!included.contains(library[0])) continue;
            expect(linked.contains(library[1]),
                   "the game includes " + library[0] + ", so lacquerly_libwebp links " + library[1] + ": " + linked);
        }
        expect(wiring.contains("set(WEBP_BUILD_LIBWEBPMUX ON CACHE BOOL \"\" FORCE)"), "libwebp builds its mux library");
        expect(wiring.contains("set(BUILD_SHARED_LIBS OFF)"), "libwebp is built static, into main");
        expect(wiring.contains("add_subdirectory(${source} "), "libwebp is built with its own CMake file");
        expect(jni.contains("set(SDL2IMAGE_WEBP OFF CACHE BOOL \"\" FORCE)"),
               "SDL_image does not build a second libwebp beside the game's");
        expect(jni.indexOf("lacquerly_add_libwebp(") < jni.indexOf("add_library(main "),
               "libwebp is made before the game's library");
    }

    // SDL as a subproject puts its library in no export set, so a satellite whose install
    // rules name it stops CMake's generate step (SDL_image 2.6 does, with SDL 2.26): each
    // satellite's install is turned off before it is added.
    private void checkNothingInstalled() throws Exception {
        String jni = read(new File(project, "app/jni/CMakeLists.txt"));
        for (String[] satellite : List.of(new String[] {"SDL2IMAGE", "SDL_image"}, new String[] {"SDL2TTF", "SDL_ttf"},
                                          new String[] {"SDL2MIXER", "SDL_mixer"})) {
            int off = jni.indexOf("set(" + satellite[0] + "_INSTALL OFF CACHE BOOL \"\" FORCE)");
            int added = jni.indexOf("add_subdirectory(" + satellite[1] + ")");
            expect(off >= 0 && added >= 0 && off < added, satellite[1] + " installs nothing (" + satellite[0]
                                                              + "_INSTALL OFF before it is added)");
        }
    }

    // The quoted value after `key` in the Gradle file ("namespace 'x'" gives x); "" when missing.
    private String gradleValue(String gradle, String key) {
        Matcher m = Pattern.compile(key + "\\s*'([^']*)'").matcher(gradle);
        boolean found = m.find();
        expect(found, "the Gradle file sets " + key);
        return found ? m.group(1) : "";
    }

    private void expect(boolean holds, String what) {
        ++checks;
        if (!holds) failures.add(what);
    }

    private static List<Element> elements(Element parent, String tag) {
        List<Element> found = new ArrayList<>();
        NodeList nodes = parent.getElementsByTagName(tag);
        for (int i = 0; i < nodes.getLength(); ++i) found.add((Element) nodes.item(i));
        return found;
    }

    private static String attr(Element element, String name) {
        return element.getAttributeNS(ANDROID, name);
    }

    private static Document parse(File file) throws Exception {
        DocumentBuilderFactory factory = DocumentBuilderFactory.newInstance();
        factory.setNamespaceAware(true);
        return factory.newDocumentBuilder().parse(file);
    }

    private static String read(File file) throws Exception {
        return new String(Files.readAllBytes(file.toPath()), StandardCharsets.UTF_8);
    }
}
