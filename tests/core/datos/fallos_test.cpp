// How the engines fail: one Spanish message and number per kind of failure
// on both engines, the engine's words kept in the log; URIs that are refused
// or shown without their password; bad files; a database held by another
// program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "core/datos/esquema.hpp"
#include "core/datos/fallos.hpp"
#include "core/datos/servidor.hpp"
#include "tests/support/base_prueba.hpp"

namespace fs = std::filesystem;

namespace tpv::prueba {
namespace {

std::string Leer(const fs::path& ruta) {
    std::ifstream f(ruta);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The error a step throws; a failure of the test if it throws none.
DbError Falla(const std::function<void()>& paso) {
    try {
        paso();
    } catch (const DbError& e) {
        return e;
    }
    ADD_FAILURE() << "no falló";
    return DbError("", "", "");
}

// The log goes to a file of the test's own while it lives.
class RegistroPropio {
public:
    RegistroPropio() : ruta_(fs::temp_directory_path() / ("tpv-fallos-" + std::to_string(::getpid()) + ".log")) {
        fs::remove(ruta_);
        ::setenv("TPV_LOG", ruta_.c_str(), 1);
    }
    ~RegistroPropio() {
        ::unsetenv("TPV_LOG");
        fs::remove(ruta_);
    }
    std::string Texto() const { return Leer(ruta_); }

private:
    fs::path ruta_;
};

// A folder of the test's own under the temporary one, removed at the end.
struct Carpeta {
    fs::path ruta;
    Carpeta() {
        std::string plantilla = (fs::temp_directory_path() / "tpv-fallos-XXXXXX").string();
        ruta = ::mkdtemp(plantilla.data());
    }
    ~Carpeta() {
        std::error_code ec;
        fs::permissions(ruta, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(ruta, ec);
    }
};

class FallosEnCadaMotor : public BaseDeDatosTest {
protected:
    void TearDown() override {
        datos::FijarEsperaOcupada(std::chrono::milliseconds(0));
        BaseDeDatosTest::TearDown();
    }
};

TEST_P(FallosEnCadaMotor, RestriccionesDeLaBase_MismoMensajeEnEspanolYElDelMotorEnElRegistro) {
    RegistroPropio registro;
    Ejecutar({"insert into clientes (codigo, nombre) values (1, 'Ana')"});
    DbError e = Falla([&] { cn.Execute("insert into clientes (codigo, nombre) values (1, 'Eva')"); });
    EXPECT_EQ(e.Number(), kErrValorRepetido);
    EXPECT_EQ(e.Mensaje(),
              "No se ha guardado: ya hay un registro con el mismo valor en un campo que no admite valores repetidos.");
    EXPECT_EQ(e.Statement(), "insert into clientes (codigo, nombre) values (1, 'Eva')");
    const std::string palabras = motor == Motor::SQLite ? "UNIQUE constraint failed" : "duplicate key value";
    EXPECT_NE(e.Detalle().find(palabras), std::string::npos) << e.Detalle();
    EXPECT_EQ(std::string(e.what()).find(palabras), std::string::npos) << e.what();
    const std::string log = registro.Texto();
    EXPECT_NE(log.find("Error 3022"), std::string::npos) << log;
    EXPECT_NE(log.find(palabras), std::string::npos) << log;

    // The same through a recordset, the road of every document row.
    Recordset rs;
    rs.Open("select * from clientes", cn, adOpenKeyset, adLockOptimistic);
    rs.AddNew();
    rs["codigo"] = Value(1);
    EXPECT_EQ(Falla([&] { rs.Update(); }).Number(), kErrValorRepetido);
}

TEST_P(FallosEnCadaMotor, BaseQueNoExiste_NoSeAbreYNoSeCrea) {
    const std::string otra = motor == Motor::SQLite ? uri + ".no-existe.db" : datos::servidor::ConBase(uri, "no_existe_x");
    Connection c;
    DbError e = Falla([&] { c.Open(otra); });
    EXPECT_EQ(e.Number(), kErrBaseNoSeAbre) << e.what();
    EXPECT_NE(e.Mensaje().find("No se puede abrir la base de datos"), std::string::npos) << e.what();
    EXPECT_FALSE(e.Detalle().empty());
    if (motor == Motor::SQLite) {
        EXPECT_FALSE(fs::exists(otra));
    }
}

// Another program holds the database: the statement waits the bounded time,
// then fails saying so; within the time it goes through.
TEST_P(FallosEnCadaMotor, BaseOcupadaPorOtroPrograma_EsperaElPlazoYLoDiceEnEspanol) {
    datos::FijarEsperaOcupada(std::chrono::milliseconds(1500));
    Ejecutar({"insert into relaciones_fijas (indice, daton) values ('Factura', 7)"});
    Connection otro, caja;
    otro.Open(uri);
    caja.Open(uri);
    otro.BeginTrans();
    otro.Execute("update relaciones_fijas set daton = 8 where indice = 'Factura'");

    auto inicio = std::chrono::steady_clock::now();
    DbError e = Falla([&] { caja.Execute("update relaciones_fijas set daton = 9 where indice = 'Factura'"); });
    auto espera = std::chrono::steady_clock::now() - inicio;
    EXPECT_EQ(e.Number(), kErrBaseOcupada) << e.what();
    EXPECT_NE(e.Mensaje().find("Otro programa tiene ocupada la base de datos"), std::string::npos) << e.what();
    EXPECT_NE(e.Mensaje().find("2 segundos"), std::string::npos) << e.what();
    EXPECT_GE(espera, std::chrono::milliseconds(1400));
    EXPECT_LT(espera, std::chrono::milliseconds(4000));

    // Released within the wait: the write goes through, no error seen.
    std::thread soltar([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        otro.CommitTrans();
    });
    EXPECT_EQ(caja.Execute("update relaciones_fijas set daton = 9 where indice = 'Factura'"), 1);
    soltar.join();
    EXPECT_EQ(Valor("select daton from relaciones_fijas").number(), 9);
}

TPV_EN_CADA_MOTOR(FallosEnCadaMotor);

// ---------------------------------------------------------------- URIs

TEST(Uris, LaClaveNoSeMuestraEnNingunaForma) {
    using datos::servidor::SinClave;
    const struct {
        const char* uri;
        const char* visible;
    } casos[] = {
        {"postgresql://caja:secreta@srv:5432/TIENDA", "postgresql://caja:***@srv:5432/TIENDA"},
        {"postgres://caja:secreta@srv/TIENDA?sslmode=require", "postgres://caja:***@srv/TIENDA?sslmode=require"},
        {"postgresql://caja@srv/TIENDA?password=secreta", "postgresql://caja@srv/TIENDA?password=***"},
        {"postgresql://caja@srv/T?sslmode=disable&PASSWORD=secreta&connect_timeout=2",
         "postgresql://caja@srv/T?sslmode=disable&PASSWORD=***&connect_timeout=2"},
        {"postgresql://caja:a@srv/T?password=b", "postgresql://caja:***@srv/T?password=***"},
        {"postgresql://caja@srv/TIENDA", "postgresql://caja@srv/TIENDA"},
        {"postgresql://srv/x?passwordfile=/p", "postgresql://srv/x?passwordfile=/p"},
        {"/var/tpv/SUPERMERCADO.db", "/var/tpv/SUPERMERCADO.db"},
    };
    for (const auto& c : casos) EXPECT_EQ(SinClave(c.uri), c.visible) << c.uri;
}

TEST(Uris, EsquemaDesconocidoORutaVacia_SeRechazanSinCrearNada) {
    Carpeta carpeta;
    const fs::path antes = fs::current_path();
    fs::current_path(carpeta.ruta);
    for (const char* uri : {"postgresq://caja:secreta@srv/TIENDA", "postgre://srv/TIENDA?password=secreta",
                            "mysql://srv/TIENDA", "sqlite:", ""}) {
        SCOPED_TRACE(uri);
        Connection c;
        DbError e = Falla([&] { c.Open(uri); });
        EXPECT_EQ(e.Number(), kErrBaseNoSeAbre);
        EXPECT_EQ(std::string(e.what()).find("secreta"), std::string::npos) << e.what();
        EXPECT_FALSE(c.IsOpen());
        Falla([&] { datos::CrearBaseDeDatos(uri, datos::CarpetaEsquemas() + "/tienda.schema"); });
    }
    EXPECT_TRUE(fs::is_empty(carpeta.ruta)) << "se creó algo en la carpeta";
    fs::current_path(antes);
}

TEST(Uris, ServidorQueNoAcepta_UsuarioDesconocidoOSinServidor) {
    if (!PostgresDisponible()) GTEST_SKIP() << "sin servidor de pruebas";
    const std::string admin = std::getenv("TPV_PG_URI");
    std::string ajena = admin;
    ajena.replace(ajena.find("://") + 3, ajena.find('@') - ajena.find("://") - 3, "nadie:secreta");
    Connection c;
    DbError e = Falla([&] { c.Open(ajena + "?password=otra"); });
    EXPECT_EQ(e.Number(), kErrAcceso) << e.what();
    EXPECT_EQ(std::string(e.what()).find("secreta"), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).find("otra"), std::string::npos) << e.what();

    e = Falla([&] { c.Open("postgresql://caja@127.0.0.1:1/tienda?password=secreta"); });
    EXPECT_EQ(e.Number(), kErrSinServidor) << e.what();
    EXPECT_EQ(e.Mensaje(),
              "No hay conexión con el servidor de la base de datos 'postgresql://caja@127.0.0.1:1/tienda?password=***': "
              "compruebe la red y que el servidor esté en marcha.");
}

TEST(Uris, LaDemoNoEnsenaLaClave) {
    if (!PostgresDisponible()) GTEST_SKIP() << "sin servidor de pruebas";
    const std::string admin = std::getenv("TPV_PG_URI");
    std::string conClave = admin;
    conClave.insert(conClave.find('@'), ":Zx9secreta");
    const std::string base = "tpv_demo_" + std::to_string(::getpid());
    const std::string tienda = datos::servidor::ConBase(conClave, base) + "?password=Qw8clave";
    const std::string informes = datos::servidor::ConBase(conClave, base + "_inf") + "?password=Qw8clave";
    const std::string orden = std::string(TPV_TOOLS_DIR) + "/tpvdemo --force '" + tienda + "' '" + informes + "' 2>&1";
    std::string salida;
    if (std::FILE* p = ::popen(orden.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) salida += buf;
        EXPECT_EQ(::pclose(p), 0) << salida;
    }
    datos::servidor::BorrarBase(admin, base);
    datos::servidor::BorrarBase(admin, base + "_inf");
    EXPECT_NE(salida.find(base), std::string::npos) << salida;
    EXPECT_EQ(salida.find("Zx9secreta"), std::string::npos) << salida;
    EXPECT_EQ(salida.find("Qw8clave"), std::string::npos) << salida;
}

// ---------------------------------------------------------------- bad files

TEST(ArchivosMalos, SeRechazanEnEspanolSinDejarNadaAbierto) {
    RegistroPropio registro;
    Carpeta carpeta;
    const fs::path vacio = carpeta.ruta / "vacio.db";
    std::ofstream(vacio).close();
    const fs::path texto = carpeta.ruta / "notas.db";
    std::ofstream(texto) << "Esto no es una base de datos, son las notas del turno de tarde.\n";
    const fs::path danada = carpeta.ruta / "danada.db";
    datos::CrearBaseDeDatos(danada.string(), datos::CarpetaEsquemas() + "/tienda.schema");
    {
        // The first page (the list of tables) overwritten.
        std::fstream f(danada, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(100);
        for (int i = 0; i < 3000; ++i) f.put(static_cast<char>(i * 7 + 3));
    }
    const struct {
        fs::path ruta;
        long numero;
    } casos[] = {{vacio, kErrBaseNoValida}, {texto, kErrBaseNoValida}, {danada, kErrBaseNoValida},
                 {carpeta.ruta / "falta.db", kErrBaseNoSeAbre}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ruta);
        Connection cn;
        DbError e = Falla([&] { cn.Open(c.ruta.string()); });
        EXPECT_EQ(e.Number(), c.numero) << e.what();
        EXPECT_NE(e.Mensaje().find(c.ruta.string()), std::string::npos) << e.what();
        EXPECT_EQ(e.Mensaje().find("database"), std::string::npos) << e.what();
        EXPECT_FALSE(cn.IsOpen());
    }
    EXPECT_EQ(fs::file_size(vacio), 0u) << "el archivo vacío se convirtió en una base";
    EXPECT_NE(registro.Texto().find("Error 3343"), std::string::npos);
}

// Runs a step as an unprivileged user when the tests run as root (for whom
// no file is read-only), and returns what it printed.
std::string ComoUsuarioSinPrivilegios(const std::function<std::string()>& paso) {
    if (::geteuid() != 0) return paso();
    int tubo[2];
    if (::pipe(tubo) != 0) return "sin tubo";
    pid_t hijo = ::fork();
    if (hijo == 0) {
        ::close(tubo[0]);
        std::string salida = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? paso() : "sin cambio de usuario";
        if (::write(tubo[1], salida.data(), salida.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(tubo[1]);
    std::string salida;
    char buf[512];
    for (ssize_t n; (n = ::read(tubo[0], buf, sizeof buf)) > 0;) salida.append(buf, static_cast<std::size_t>(n));
    ::close(tubo[0]);
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    return salida;
}

TEST(ArchivosMalos, BaseDeSoloLecturaEnCarpetaDeSoloLectura_SeLee) {
    Carpeta carpeta;
    const std::string ruta = (carpeta.ruta / "TIENDA.db").string();
    datos::CrearBaseDeDatos(ruta, datos::CarpetaEsquemas() + "/tienda.schema");
    {
        Connection cn;
        cn.Open(ruta);
        cn.Execute("insert into clientes (codigo, nombre) values (5, 'Ana')");
    }
    ASSERT_FALSE(fs::exists(ruta + "-wal"));
    ::chmod(ruta.c_str(), 0444);
    ::chmod(carpeta.ruta.c_str(), 0555);
    std::string salida = ComoUsuarioSinPrivilegios([&] {
        std::string s;
        try {
            Connection cn;
            cn.Open(ruta);
            Recordset rs;
            rs.Open("select nombre from clientes where codigo = 5", cn, adOpenStatic, adLockReadOnly);
            s += rs.RecordCount() == 1 ? rs.Fields(0).Value().text() : "ninguno";
            cn.Execute("update clientes set nombre = 'Eva'");
        } catch (const DbError& e) {
            s += "|" + std::to_string(e.Number());
        }
        return s;
    });
    EXPECT_EQ(salida, "Ana|" + std::to_string(kErrSoloLectura));
}

// ---------------------------------------------------------------- other programs

// The sqlite3 shell on a database the till made: with the extension loaded it
// compares, searches and writes text as the till does, and the till reads it.
TEST(Extension, ElShellDeSqliteUsaLaBaseConLaExtension) {
    Carpeta carpeta;
    const std::string ruta = (carpeta.ruta / "TIENDA.db").string();
    datos::CrearBaseDeDatos(ruta, datos::CarpetaEsquemas() + "/tienda.schema");
    {
        Connection cn;
        cn.Open(ruta);
        cn.Execute("insert into clientes (codigo, nombre) values (1, 'María')");
        cn.Execute("insert into clientes (codigo, nombre) values (2, 'MARTA')");
    }
    const std::string extension = (fs::path(TPV_TOOLS_DIR).parent_path() / "lib" / "tpvjet").string();
    auto shell = [&](const std::string& guion) {
        const fs::path fichero = carpeta.ruta / "guion.sql";
        std::ofstream(fichero) << guion;
        std::string salida;
        std::string orden = "sqlite3 -batch '" + ruta + "' < '" + fichero.string() + "' 2>&1";
        if (std::FILE* p = ::popen(orden.c_str(), "r")) {
            char buf[512];
            while (std::fgets(buf, sizeof buf, p)) salida += buf;
            ::pclose(p);
        }
        return salida;
    };
    // Without it the shell can't even compare a name.
    EXPECT_NE(shell("select count(*) from clientes where nombre = 'marta';\n").find("no such collation sequence: JET"),
              std::string::npos);
    EXPECT_EQ(shell(".load " + extension +
                    "\n"
                    "select count(*) from clientes where nombre = 'MARÍA';\n"
                    "select codigo from clientes where jet_like(nombre, 'mar%') order by nombre;\n"
                    "insert into clientes (codigo, nombre) values (3, 'ñandú');\n"
                    "select jet_text(12.5) || '|' || count(*) from clientes where nombre > 'NZ';\n"
                    "pragma integrity_check;\n"),
              "1\n1\n2\n12,5|1\nok\n");
    Connection cn;
    cn.Open(ruta);
    Recordset rs;
    rs.Open("select codigo from clientes where nombre = 'ÑANDÚ'", cn, adOpenStatic, adLockReadOnly);
    EXPECT_EQ(rs.RecordCount(), 1);
}

}  // namespace
}  // namespace tpv::prueba
